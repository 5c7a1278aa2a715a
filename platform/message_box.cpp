#include "platform/message_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "platform/dialog_owner.h"
#include "platform/modal.h"

namespace {

struct TButtonDef {
    int result;
    const char* caption;
    QMessageBox::ButtonRole role;
};

QList<TButtonDef> ButtonsOf(unsigned flags)
{
    switch (flags & 0xF) {
    case MB_OKCANCEL:
        return {{IDOK, "OK", QMessageBox::AcceptRole}, {IDCANCEL, "Storno", QMessageBox::RejectRole}};
    case MB_YESNOCANCEL:
        return {{IDYES, "&Ano", QMessageBox::YesRole},
                {IDNO, "&Ne", QMessageBox::NoRole},
                {IDCANCEL, "Storno", QMessageBox::RejectRole}};
    case MB_YESNO:
        return {{IDYES, "&Ano", QMessageBox::YesRole}, {IDNO, "&Ne", QMessageBox::NoRole}};
    default:
        return {{IDOK, "OK", QMessageBox::AcceptRole}};
    }
}

QMessageBox::Icon IconOf(unsigned flags)
{
    switch (flags & 0xF0) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// A box without a Cancel button (Yes/No) cannot be dismissed by Escape or by its close button:
// only a button answers it. Qt would otherwise take "No" for Escape.
class TMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool dismissable = true;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!dismissable && event->key() == Qt::Key_Escape) return event->ignore();
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        if (!dismissable && !clickedButton()) return event->ignore();
        QMessageBox::closeEvent(event);
    }
    // Qt wraps every text wider than 500 pixels, so a sentence a little longer loses its last
    // word to a line of its own. A line for which the box need not grow past three quarters of
    // the screen's width (800 pixels at most) is kept whole, as the messages were written: the
    // text's least width is its longest line, which Qt's own sizing of the box then respects.
    void showEvent(QShowEvent* event) override
    {
        if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            label->ensurePolished();
            int longest = 0;
            for (const QString& line : label->text().split(QLatin1Char('\n')))
                longest = std::max(longest, label->fontMetrics().horizontalAdvance(line) + 2);
            const QScreen* shown = screen();
            const int limit = std::min(shown ? shown->availableGeometry().width() * 3 / 4 : 800, 800);
            const int iconAndMargins = 100;
            label->setMinimumWidth(longest + iconAndMargins <= limit ? longest : 0);
        }
        QMessageBox::showEvent(event);
    }
};

// A box with these buttons, the button at defaultIndex as its default (none when -1); returns
// the result of the button pressed.
int RunBox(QMessageBox::Icon icon, const QString& caption, const QString& text, QWidget* owner,
           const QList<TButtonDef>& defs, int defaultIndex)
{
    TMessageBox box(icon, caption, text, QMessageBox::NoButton, owner);
    box.setTextFormat(Qt::PlainText);
    QList<QPushButton*> buttons;
    for (const TButtonDef& def : defs) {
        buttons.append(box.addButton(QString::fromUtf8(def.caption), def.role));
        // Without a default of ours, no button becomes one by having the focus.
        if (defaultIndex < 0) buttons.back()->setAutoDefault(false);
    }
    // The default button is chosen here, not by Qt's own rule.
    if (defaultIndex >= 0) {
        box.setDefaultButton(buttons[defaultIndex]);
        buttons[defaultIndex]->setFocus();
    }
    // Escape answers Cancel where there is one, OK in a box with OK alone, and nothing else.
    box.dismissable = false;
    for (int i = 0; i < defs.size(); ++i)
        if (defs[i].result == IDCANCEL || defs.size() == 1) {
            box.setEscapeButton(buttons[i]);
            box.dismissable = true;
        }
    OpenAboveOwner(&box);
    box.exec();
    for (int i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i]) return defs[i].result;
    return defs.size() == 1 ? defs[0].result : IDCANCEL;
}

int ShowBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags)
{
    if (const TModalHook& hook = ModalHook()) {
        TModalRequest request;
        request.kind = TModalRequest::Kind::MessageBox;
        request.caption = caption;
        request.text = text;
        request.flags = flags;
        request.owner = owner;
        return hook(request).result;
    }
    const QList<TButtonDef> defs = ButtonsOf(flags);
    // The first button is the default unless told otherwise.
    const int defaultIndex = (flags & MB_DEFBUTTON2) && defs.size() > 1 ? 1 : 0;
    return RunBox(IconOf(flags), caption, text, owner, defs, defaultIndex);
}

}  // namespace

int ApplicationMessageBox(const QString& text, const QString& caption, unsigned flags)
{
    return ShowBox(ActiveOwner(), text, caption, flags);
}

int OwnedMessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags)
{
    return ShowBox(owner, text, caption, flags);
}

void ShowErrorBox(const QString& text)
{
    ApplicationMessageBox(text, QApplication::applicationName(), MB_OK | MB_ICONERROR);
}
