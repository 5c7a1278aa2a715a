#include "platform/color_dialog.h"

#include <QColorDialog>

#include "platform/message_box.h"
#include "platform/modal.h"
#include "platform/qt_color.h"

std::optional<TColor> ExecuteColorDialog(TColor Initial, QWidget* Owner)
{
    if (const TModalHook& hook = ModalHook()) {
        TModalRequest request;
        request.kind = TModalRequest::Kind::ColorDialog;
        request.value = ToQColor(Initial).name();
        const TModalAnswer answer = hook(request);
        if (answer.result != IDOK) return std::nullopt;
        const QColor chosen(answer.value);
        if (!chosen.isValid()) return std::nullopt;
        return FromQColor(chosen);
    }
    const QColor chosen = QColorDialog::getColor(ToQColor(Initial), Owner);
    if (!chosen.isValid()) return std::nullopt;  // cancelled
    return FromQColor(chosen);
}
