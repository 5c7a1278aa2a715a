#pragma once
// An owner-drawn combo box with fixed row height: its owner draws every row
// of the drop-down list and the closed box's own field, which shows the chosen row (selected
// while the box has the focus). The frame and the drop-down button stay the platform's.
#include <QColor>
#include <QComboBox>
#include <functional>

class TComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBox(QWidget* parent = nullptr);

    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);

    // The background of the field and of the list, given to the owner's drawing.
    QColor Color() const { return color_; }
    void SetColor(const QColor& color);

    // Row `index` of the items in `rect`. The field without a chosen row is only filled with
    // the box's colour.
    std::function<void(TComboBox*, QPainter&, int index, const QRect& rect, bool selected)> OnDrawItem;

    // Draws row `index` as the list and the field do, for the owner's tests as well.
    void DrawItem(QPainter& painter, int index, const QRect& rect, bool selected);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int itemHeight_ = 16;
    QColor color_ = Qt::white;
};
