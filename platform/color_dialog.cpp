/*
 * Gets a colour from the modal hook when one is set, otherwise from the basic or the full dialog.
 * Each way turns the program's colour into Qt's on entry and back on return, and gives nullopt
 * when nothing was confirmed.
 */
#include "platform/color_dialog.h"

#include <QColorDialog>

#include "platform/basic_color_dialog.h"
#include "platform/dialog_owner.h"
#include "platform/message_box.h"
#include "platform/modal.h"
#include "platform/qt_color.h"

std::optional<TColor> ExecuteColorDialog(TColor Initial, QWidget* Owner, TColorDialogForm Form)
{
    if (const TModalHook& hook = ModalHook()) {
        TModalRequest request;
        request.kind = TModalRequest::Kind::ColorDialog;
        request.value = ToQColor(Initial).name();
        request.basicColorForm = Form == TColorDialogForm::Basic;
        request.owner = Owner;
        const TModalAnswer answer = hook(request);
        if (answer.result != IDOK) return std::nullopt;
        // A text that QColor cannot read makes an invalid colour, which counts as a cancelled
        // dialog.
        const QColor chosen(answer.value);
        if (!chosen.isValid()) return std::nullopt;
        return FromQColor(chosen);
    }
    if (Form == TColorDialogForm::Basic) {
        // The dialog lives on the stack and dies on return, so the chosen colour is read before
        // that.
        TBasicColorDialog dialog(ToQColor(Initial), Owner);
        OpenAboveOwner(&dialog);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return FromQColor(dialog.SelectedColour());
    }
    QColorDialog dialog(ToQColor(Initial), Owner);
    OpenAboveOwner(&dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;  // cancelled
    return FromQColor(dialog.selectedColor());
}
