/*
 * Builds a message dialog from Qt widgets and runs it modally. CreateMessageDialog registers the
 * icon, the message and the buttons in one list, in creation order, and the showing code later
 * walks that list and tells the parts apart by type. With a modal hook installed, ShowModal
 * describes the form in a request instead of opening it; otherwise a button's click ends the
 * dialog's loop with that button's modal result. The widgets belong to the form as Qt children, so
 * the list holds plain pointers.
 */
#include "platform/message_form.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/dialog_owner.h"
#include "platform/modal.h"

TButton::TButton(const QString& Caption, int ModalResult, QWidget* Parent)
    : QPushButton(Caption, Parent), modalResult_(ModalResult)
{
    // Enter presses the default button only, not whichever button has the focus.
    setAutoDefault(false);
}

TMessageForm::TMessageForm(QWidget* Parent) : QDialog(Parent)
{
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

QWidget* TMessageForm::FocusOnShow() const
{
    if (activeControl_) return activeControl_;
    // Focus follows creation order, not the default mark: with mbYes | mbOK the Yes button gets
    // the focus although OK is the default. A form without buttons gives null.
    for (QWidget* component : components_)
        if (dynamic_cast<TButton*>(component)) return component;
    return nullptr;
}

void TMessageForm::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    if (QWidget* focus = FocusOnShow()) focus->setFocus(Qt::ActiveWindowFocusReason);
}

namespace {

// The member of the button set whose button ends the form with that result.
unsigned MemberOf(int ModalResult)
{
    // A result outside these four gives 0, which adds nothing to the request's flags.
    switch (ModalResult) {
    case IDYES: return mbYes;
    case IDNO: return mbNo;
    case IDOK: return mbOK;
    case IDCANCEL: return mbCancel;
    }
    return 0;
}

}  // namespace

int TMessageForm::ShowModal()
{
    if (const TModalHook& hook = ModalHook()) {
        TModalRequest request;
        request.kind = TModalRequest::Kind::MessageDialog;
        request.caption = Caption();
        for (QWidget* component : components_) {
            // The icon is a QLabel too, but has no text, so the test for empty text keeps it from
            // replacing the message.
            if (auto* label = qobject_cast<QLabel*>(component); label && !label->text().isEmpty())
                request.text = label->text();
            if (auto* button = dynamic_cast<TButton*>(component)) {
                request.buttons.push_back(button->Caption());
                // The button set is rebuilt from the modal results: Yes and Cancel give 0x1 | 0x8
                // = 0x9.
                request.flags |= MemberOf(button->ModalResult());
                if (button->Default()) request.defaultButton = button->Caption();
            }
        }
        // The focus button stays empty when the active control is something other than a button.
        if (auto* button = dynamic_cast<TButton*>(FocusOnShow())) request.focusButton = button->Caption();
        request.owner = parentWidget();
        return hook(request).result;
    }
    OpenAboveOwner(this);
    // Wide enough for the window manager to show the whole caption beside its buttons.
    QFont title = font();
    title.setBold(true);
    // A caption 200 pixels wide asks for at least 320; a larger minimum set earlier is kept.
    setMinimumWidth(std::max(minimumWidth(), QFontMetrics(title).horizontalAdvance(Caption()) + 120));
    const int result = exec();
    // Closing the form or pressing Escape ends it with Rejected, which is 0. No button built here
    // has that result, so the mapping cannot hide one.
    return result == QDialog::Rejected ? IDCANCEL : result;
}

namespace {

QStyle::StandardPixmap IconOf(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning: return QStyle::SP_MessageBoxWarning;
    case TMsgDlgType::mtError: return QStyle::SP_MessageBoxCritical;
    case TMsgDlgType::mtInformation: return QStyle::SP_MessageBoxInformation;
    case TMsgDlgType::mtConfirmation: return QStyle::SP_MessageBoxQuestion;
    case TMsgDlgType::mtCustom: break;
    }
    // SP_CustomBase serves as the mark for "no icon", which CreateMessageDialog tests for.
    return QStyle::SP_CustomBase;
}

}  // namespace

std::unique_ptr<TMessageForm> CreateMessageDialog(const QString& Msg, TMsgDlgType DlgType, unsigned Buttons)
{
    auto form = std::make_unique<TMessageForm>();
    auto* layout = new QVBoxLayout(form.get());
    auto* body = new QHBoxLayout;
    layout->addLayout(body);

    // The label is created even when it gets no pixmap, so the icon is component 0, the message 1
    // and the buttons start at 2 for every dialog type.
    auto* icon = new QLabel(form.get());
    if (const QStyle::StandardPixmap pixmap = IconOf(DlgType); pixmap != QStyle::SP_CustomBase)
        icon->setPixmap(form->style()->standardIcon(pixmap).pixmap(32, 32));
    body->addWidget(icon, 0, Qt::AlignTop);
    form->AddComponent(icon);

    // A carriage return breaks the line as a line feed does, and so does the pair of both.
    QString lines = Msg;
    // The pair has to go first: replacing single carriage returns before it would turn one "\r\n"
    // into two line breaks.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    auto* message = new QLabel(lines, form.get());
    message->setTextFormat(Qt::PlainText);
    body->addWidget(message, 1);
    form->AddComponent(message);

    auto* row = new QHBoxLayout;
    // This stretch and the one after the buttons share the spare width and so centre the row.
    row->addStretch();
    layout->addLayout(row);
    struct TMember {
        unsigned member;
        const char* caption;
        int result;
    };
    // The order of this table is the order of the buttons on screen and in the component list.
    const TMember members[] = {{mbYes, "&Yes", IDYES}, {mbNo, "&No", IDNO}, {mbOK, "OK", IDOK},
                               {mbCancel, "Cancel", IDCANCEL}};
    // With neither OK nor Yes in the set, such as No and Cancel, no button matches and none is
    // marked as default.
    const int platformDefault = (Buttons & mbOK) ? IDOK : IDYES;
    for (const TMember& m : members) {
        if (!(Buttons & m.member)) continue;
        auto* button = new TButton(QString::fromLatin1(m.caption), m.result, form.get());
        button->SetDefault(m.result == platformDefault);
        TMessageForm* owner = form.get();
        // The result is read at the click, and done() makes it the return value of exec(). The raw
        // pointer to the form stays valid when the unique pointer is moved to the caller.
        QObject::connect(button, &QPushButton::clicked, owner, [owner, button] { owner->done(button->ModalResult()); });
        row->addWidget(button);
        form->AddComponent(button);
    }
    row->addStretch();
    return form;
}
