#include "platform/color_dialog.h"

#include <QColorDialog>

#include "platform/message_box.h"
#include "platform/modal.h"
#include "platform/qt_color.h"

std::optional<TColor> ExecuteColorDialog(TColor Initial, QWidget* Owner)
{
    if (const TModalHook& hook = ModalHook()) {
        const TModalAnswer answer =
            hook({TModalRequest::Kind::ColorDialog, {}, {}, 0, ToQColor(Initial).name()});
        if (answer.result != IDOK) return std::nullopt;
        const QColor chosen(answer.value);
        if (!chosen.isValid()) return std::nullopt;
        return FromQColor(chosen);
    }
    const QColor chosen = QColorDialog::getColor(ToQColor(Initial), Owner);
    if (!chosen.isValid()) return std::nullopt;  // cancelled
    return FromQColor(chosen);
}
