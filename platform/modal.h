#pragma once
// Every modal box and dialog of the program goes through here, so that tests can answer them
// through one hook without anything blocking.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

struct TModalRequest {
    enum class Kind { MessageBox, MessageDialog, InputBox, OpenDialog, SaveDialog, ColorDialog };
    Kind kind = Kind::MessageBox;
    QString caption;
    QString text;
    unsigned flags = 0;  // message box flags, or the message dialog's buttons
    QString value;       // the input box's or the file dialog's initial value
    // A message form's buttons by caption, its default button and the one with the focus.
    QStringList buttons;
    QString defaultButton;
    QString focusButton;
    // The window the box or dialog answers, above which it opens; null when none is shown.
    QWidget* owner = nullptr;
    // The colour dialog in its basic form: basic and own colours, no spectrum.
    bool basicColorForm = false;
};

struct TModalAnswer {
    int result = 0;   // the button pressed (IDOK, IDYES, ...), 0 when a dialog was cancelled
    QString value;    // the text typed, the file chosen or the colour picked
};

using TModalHook = std::function<TModalAnswer(const TModalRequest&)>;

// Installs a hook that answers every modal request instead of showing it; an empty hook puts
// the real boxes back.
void SetModalHook(TModalHook hook);
const TModalHook& ModalHook();
