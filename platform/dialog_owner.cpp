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
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != Except && w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return true;
    return false;
}

}  // namespace

QWidget* ActiveOwner() { return QApplication::activeWindow(); }

void OpenAboveOwner(QWidget* Dialog)
{
    if (!Dialog) return;
    if (StayOnTopWindowShown(Dialog)) Dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    Dialog->installEventFilter(new TActivateOnShow(Dialog));
}
