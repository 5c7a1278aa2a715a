/*
 * Hands the drawing of list rows and of the closed field to one owner callback. The list reaches
 * it through the item delegate and the field through paintEvent; both go by way of DrawItem, which
 * runs the callback under PaintGuarded. The delegate asks the box for its font and row height each
 * time, so it keeps no copies that could go stale.
 */
#include "platform/qt/combo_box.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "platform/qt/paint_guard.h"

namespace {

// The drop-down list's rows, drawn by the box's owner.
class TOwnerDrawDelegate : public QAbstractItemDelegate {
public:
    // The box is also the QObject parent, so it deletes the delegate.
    explicit TOwnerDrawDelegate(TComboBox* box) : QAbstractItemDelegate(box), box_(box) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        // Keeps the owner's drawing of one row from spilling into its neighbours.
        painter->setClipRect(option.rect);
        painter->setFont(box_->font());
        box_->DrawItem(*painter, index.row(), option.rect, option.state & QStyle::State_Selected);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return QSize(option.rect.width(), box_->ItemHeight());
    }

private:
    TComboBox* box_;
};

}  // namespace

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new TOwnerDrawDelegate(this));
}

void TComboBox::SetItemHeight(int height)
{
    itemHeight_ = std::max(height, 1);
    update();
}

void TComboBox::SetColor(const QColor& color)
{
    // The colour is needed twice: DrawItem fills with color_, while the list's own background
    // comes from its palette.
    color_ = color;
    QPalette pal = view()->palette();
    pal.setColor(QPalette::Base, color);
    view()->setPalette(pal);
    update();
}

void TComboBox::DrawItem(QPainter& painter, int index, const QRect& rect, bool selected)
{
    PaintGuarded(this, [&] {
        // currentIndex() is -1 while no row is chosen, so the owner never receives an index
        // outside the items.
        if (index < 0 || index >= count() || !OnDrawItem) {
            painter.fillRect(rect, color_);
            return;
        }
        OnDrawItem(this, painter, index, rect, selected);
    });
}

void TComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style gets no text or icon to draw, since the field's content is the owner's.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Set only after the frame and button are drawn, which the clip would otherwise cut off.
    painter.setClipRect(field);
    // While the list is open the field is not shown as selected, even with the focus.
    DrawItem(painter, currentIndex(), field, hasFocus() && !view()->isVisible());
}
