/*
 * Passes the characters of a key press to a handler before the widget sees the key. The event
 * filter splits the event's text into code points, calls the handler for each through RunHandler,
 * and stops the event when the handler has set them all to 0.
 */
#include "platform/qt/key_press.h"

#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include "platform/qt/handler.h"

namespace {

class TKeyPressFilter final : public QObject {
public:
    TKeyPressFilter(QWidget* widget, std::function<void(char32_t&)> handler)
        : QObject(widget), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        // Qt gives these keys a text too, so the test for an empty text below would not keep them
        // from the handler.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Delete)
            return false;
        const QList<uint> characters = key->text().toUcs4();
        if (characters.isEmpty()) return false;
        bool consumed = true;
        for (const uint c : characters) {
            char32_t k = c;
            // A handler's failure is shown as every handler's is; the key is consumed then.
            if (!RunHandler([&] { handler_(k); })) k = 0;
            consumed = consumed && k == 0;
        }
        return consumed;
    }

private:
    std::function<void(char32_t&)> handler_;
};

}  // namespace

void SetOnKeyPress(QWidget* Widget, std::function<void(char32_t& Key)> Handler)
{
    // The widget owns the filter, which lives as long as it does. A second call adds another
    // filter, and Qt asks the newest first.
    Widget->installEventFilter(new TKeyPressFilter(Widget, std::move(Handler)));
}
