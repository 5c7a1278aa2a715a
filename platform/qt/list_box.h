#pragma once
// An owner-drawn list box with fixed row height over a plain list of texts. The windows' handlers
// expect these events: its click event comes on every mouse click on a row (the same row too)
// and on every keyboard change of the selection, never from code; a right press does not move
// the selection. The items are plain texts, so a handler may clear the list inside its own
// click event.
#include <QAbstractScrollArea>
#include <QStringList>
#include <functional>

class QMenu;

class TListBox : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TListBox(QWidget* parent = nullptr);

    int Count() const { return static_cast<int>(items_.size()); }
    const QStringList& Items() const { return items_; }
    QString Item(int index) const { return items_.value(index); }
    void Clear();
    void Add(const QString& text);
    void SetItem(int index, const QString& text);
    void Delete(int index);

    // -1 when no row is selected. Setting it raises no event.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);

    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);
    int TopIndex() const;
    // The row under a point of the list's client area, -1 when none.
    int ItemAtPos(const QPoint& pos) const;
    QRect ItemRect(int index) const;

    QColor Color() const { return color_; }
    void SetColor(const QColor& color);

    std::function<void(TListBox*, QPainter&, int index, const QRect& rect, bool selected)> OnDrawItem;
    std::function<void(TListBox*)> OnClick;
    std::function<void(TListBox*)> OnDblClick;
    std::function<void(TListBox*, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> OnMouseDown;

    // Shown where the list is right-clicked (or at the menu key); its commands act on the
    // selected row, which the right click leaves as it was. Not owned.
    QMenu* PopupMenu = nullptr;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateScrollRange();
    void ScrollIntoView(int index);
    void DrawDefault(QPainter& painter, int index, const QRect& rect, bool selected);

    QStringList items_;
    int itemIndex_ = -1;
    int itemHeight_ = 16;
    QColor color_ = Qt::white;
    bool leftPressedOnRow_ = false;
};
