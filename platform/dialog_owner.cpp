/*
 * Gives a dialog its place above the program's windows before it is shown, and the focus once it
 * appears. OpenAboveOwner sets the flag at once and leaves the rest to an event filter, which acts
 * at each later show.
 */
#include "platform/dialog_owner.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

// Brings a dialog to the front with the focus once the window system shows it.
class TActivateOnShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QWidget*>(Watched); dialog && dialog->isWindow()) {
                dialog->raise();
                dialog->activateWindow();
            }
        return QObject::eventFilter(Watched, Event);
    }
};

bool StayOnTopWindowShown(const QWidget* Except)
{
    // The dialog itself is left out, or its own flag from an earlier opening would keep it on top.
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != Except && w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return true;
    return false;
}

}  // namespace

QWidget* ActiveOwner() { return QApplication::activeWindow(); }

void OpenAboveOwner(QWidget* Dialog)
{
    if (!Dialog) return;
    // Windows created once and shown again follow what is shown now.
    const bool onTop = StayOnTopWindowShown(Dialog);
    // Changing a window flag hides a visible window in Qt, so it is touched only when it differs.
    if (Dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop)
        Dialog->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    const QString name = QStringLiteral("zanteva_activate_on_show");
    // The named child marks a dialog that has its filter, so repeated calls add no second one.
    if (Dialog->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* filter = new TActivateOnShow(Dialog);
    filter->setObjectName(name);
    Dialog->installEventFilter(filter);
}
