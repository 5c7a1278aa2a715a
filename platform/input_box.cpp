/*
 * Asks the user for a line of text through the modal hook, if one is set, or else through a Qt
 * dialog.
 */
#include "platform/input_box.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>

#include "platform/dialog_owner.h"
#include "platform/message_box.h"
#include "platform/modal.h"

bool InputQuery(const QString& Caption, const QString& Prompt, QString& Value)
{
    if (const TModalHook& hook = ModalHook()) {
        TModalRequest request;
        request.kind = TModalRequest::Kind::InputBox;
        request.caption = Caption;
        request.text = Prompt;
        request.value = Value;
        request.owner = ActiveOwner();
        const TModalAnswer answer = hook(request);
        if (answer.result != IDOK) return false;
        // Written only after confirmation, so cancelling leaves the caller's text as it was.
        Value = answer.value;
        return true;
    }
    QInputDialog dialog(ActiveOwner());
    dialog.setWindowTitle(Caption);
    dialog.setLabelText(Prompt);
    dialog.setTextValue(Value);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Storno"));
    OpenAboveOwner(&dialog);
    if (dialog.exec() != QDialog::Accepted) return false;
    Value = dialog.textValue();
    return true;
}

QString InputBox(const QString& Caption, const QString& Prompt, const QString& Default)
{
    QString value = Default;
    // Cancelling and confirming the unchanged default look the same to the caller; InputQuery
    // tells them apart.
    return InputQuery(Caption, Prompt, value) ? value : Default;
}
