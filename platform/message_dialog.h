#pragma once
// The class library's message dialog: the message form captioned with its type's own caption
// ("Warning", "Error", "Information", "Confirm"; the application's title for a custom one),
// shown modally (through the modal hook in tests). Gives the button pressed.
#include <QString>

#include "platform/message_box.h"

class QWidget;

// It opens above Owner, the window whose command it answers.
int MessageDlg(const QString& Msg, TMsgDlgType DlgType, unsigned Buttons, int HelpCtx, QWidget* Owner);
