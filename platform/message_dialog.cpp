/*
 * Builds a message form, adds owner, caption and help context, and returns the button that ended
 * its modal run.
 */
#include "platform/message_dialog.h"

#include "platform/application.h"
#include "platform/message_form.h"

namespace {

QString CaptionOf(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning: return QStringLiteral("Warning");
    case TMsgDlgType::mtError: return QStringLiteral("Error");
    case TMsgDlgType::mtInformation: return QStringLiteral("Information");
    case TMsgDlgType::mtConfirmation: return QStringLiteral("Confirm");
    case TMsgDlgType::mtCustom: break;
    }
    return TApplication::Title();
}

}  // namespace

int MessageDlg(const QString& Msg, TMsgDlgType DlgType, unsigned Buttons, int HelpCtx, QWidget* Owner)
{
    const std::unique_ptr<TMessageForm> form = CreateMessageDialog(Msg, DlgType, Buttons);
    // The owner must be set before ShowModal, which passes the form's parent window to the hook or
    // opens the form above it.
    form->SetOwner(Owner);
    form->SetCaption(CaptionOf(DlgType));
    form->HelpContext = HelpCtx;
    return form->ShowModal();
}
