#pragma once
// Where a modal box or dialog of the program opens: above the window whose command it answers,
// and above every shown window of the program that stays on top, with the keyboard focus. A box
// opened for the main window would otherwise open under the catalogue window, which stays on top,
// and hide its text and buttons.
class QWidget;

// The window a box answers when its caller names none: the active window of the program, else
// none.
QWidget* ActiveOwner();

// Prepares Dialog, created with its owner as parent, before it is shown: it stays on top while a
// window of the program that stays on top is shown, and it takes the focus when it opens. Also
// for the modal windows that are created once and shown again.
void OpenAboveOwner(QWidget* Dialog);
