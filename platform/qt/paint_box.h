#pragma once
// A paint box: a plain area whose owner paints it on every paint request.
#include <QPainter>
#include <QWidget>
#include <functional>

class TPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent = nullptr) : QWidget(parent) {}

    std::function<void(TPaintBox*, QPainter&)> OnPaint;

protected:
    void paintEvent(QPaintEvent*) override;
};
