#pragma once
// The message boxes the program shows: the application's box (text, caption, flags, the button
// pressed as the result), the same owned by a window, and the error box of the message loop.
#include <QString>

class QWidget;

// Flags, combined with |.
enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100,
};

// Results: the button pressed.
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// The application object's message box; captions and texts are shown as given, line breaks
// as breaks. It opens above the active window of the program (dialog_owner.h).
int ApplicationMessageBox(const QString& text, const QString& caption, unsigned flags);

// A message box owned by a window: it opens above that window.
int OwnedMessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags);

// The message loop's error box: error icon, OK, captioned with the application's title.
void ShowErrorBox(const QString& text);

// The dialog types and button sets of the message form (message_form.h).
enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum : unsigned { mbYes = 0x1, mbNo = 0x2, mbOK = 0x4, mbCancel = 0x8 };
