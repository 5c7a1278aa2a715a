#pragma once
// A shape as the class library has it, in its rectangle form: an outline in the pen's colour
// and width around a fill in the brush's colour and style. A hatch style draws only its lines
// over what lies below; the clear style fills nothing. Mouse presses of any button go to the
// owner's handler.
#include <QWidget>
#include <functional>

#include "platform/plain/color.h"

enum class TBrushStyle { bsSolid, bsClear, bsDiagCross };

class TShape : public QWidget {
    Q_OBJECT
public:
    explicit TShape(QWidget* parent = nullptr);

    void SetPenColor(TColor Color);
    int PenWidth() const { return penWidth_; }
    void SetPenWidth(int Width);
    TColor BrushColor() const { return brushColor_; }
    void SetBrushColor(TColor Color);
    TBrushStyle BrushStyle() const { return brushStyle_; }
    void SetBrushStyle(TBrushStyle Style);

    std::function<void(TShape*, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> OnMouseDown;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TColor penColor_ = 0x000000;
    int penWidth_ = 1;
    TColor brushColor_ = 0xFFFFFF;
    TBrushStyle brushStyle_ = TBrushStyle::bsSolid;
};
