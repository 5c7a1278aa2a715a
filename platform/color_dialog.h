#pragma once
// The platform's colour dialog: opens preset to a colour and gives the colour the user
// confirmed, or nothing when the dialog was cancelled. Goes through the modal hook, whose
// request and answer carry the colours as "#rrggbb".
#include <optional>

#include "platform/color.h"

class QWidget;

enum class TColorDialogForm {
    Full,   // Qt's colour dialog with its spectrum and fields
    Basic,  // the basic and the user's own colours only (basic_color_dialog.h)
};

// Opens above Owner.
std::optional<TColor> ExecuteColorDialog(TColor Initial, QWidget* Owner, TColorDialogForm Form = TColorDialogForm::Full);
