#pragma once
// A panel: a raised area filled with its colour, whose click event comes when the left button
// is released over it after a press on it.
#include <QFrame>
#include <functional>

#include "platform/plain/color.h"

class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);

    TColor Color() const { return color_; }
    void SetColor(TColor color);

    std::function<void(TPanel*)> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TColor color_ = 0xC0C0C0;
    bool pressed_ = false;
};
