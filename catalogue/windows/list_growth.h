#pragma once
// A list that grows row by row while pending messages are processed after every row: each row
// would repaint the list and its scroll bar, which costs the window system far more than the
// row itself. While a growth lives, the list repaints at most once a frame; at its end the list
// repaints whatever happened. A load that starts while another one is growing the list (a
// command run between two of its rows) takes the frames over until it ends. For a list inside a
// window: a window whose own updates are switched off and on no longer repaints (Qt 6.4).
#include <QElapsedTimer>
#include <QVariant>
#include <QWidget>

class TListGrowth {
public:
    static constexpr int FrameMs = 40;

    explicit TListGrowth(QWidget& List) : list_(List)
    {
        const QVariant outer = List.property(Key);
        nested_ = outer.isValid();
        updates_ = nested_ ? outer.toBool() : List.updatesEnabled();
        if (!nested_) List.setProperty(Key, updates_);
        frame_.start();
        list_.setUpdatesEnabled(false);
    }
    ~TListGrowth()
    {
        if (nested_) {
            list_.setUpdatesEnabled(false);  // the outer growth still holds the list
            return;
        }
        list_.setProperty(Key, QVariant());
        list_.setUpdatesEnabled(updates_);
    }
    TListGrowth(const TListGrowth&) = delete;
    TListGrowth& operator=(const TListGrowth&) = delete;

    // After a row was added: when a frame has passed, the list repaints at the next pass of the
    // message loop, and not again until the next frame.
    void Grew()
    {
        if (!updates_) return;
        const bool frameDue = frame_.elapsed() >= FrameMs;
        if (frameDue) frame_.restart();
        list_.setUpdatesEnabled(frameDue);
    }

private:
    static constexpr const char* Key = "zantevaListGrowth";  // the list's own updates state
    QWidget& list_;
    bool nested_ = false;
    bool updates_ = true;
    QElapsedTimer frame_;
};
