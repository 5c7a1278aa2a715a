#pragma once
// The class library's message dialog: the message form captioned with its type's own caption
// ("Warning", "Error", "Information", "Confirm"; the application's title for a custom one),
// shown modally (through the modal hook in tests). Gives the button pressed.
#include <QString>

#include "platform/message_box.h"

int MessageDlg(const QString& Msg, TMsgDlgType DlgType, unsigned Buttons, int HelpCtx);
