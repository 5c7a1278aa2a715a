#pragma once
// The open-picture and save dialogs, behind one function each so that tests answer them through
// the modal hook.
#include <QString>

class QWidget;

// Shows the dialog with a filter written as the program's descriptions are ("Obrázky
// (jpg)|*.jpg": pairs of a caption and a pattern, separated by "|"), no default extension and
// no initial folder. Patterns match whatever the letter case of a name, as they do where the
// program comes from. Returns the chosen file, empty when the dialog was cancelled.
QString OpenPictureDialog(QWidget* Owner, const QString& Filter);

// Shows the save dialog with a filter written as for the open dialog, no initial folder, and the
// platform's default options: an existing file is replaced without a question. DefaultExt is
// appended (after a dot) to a name given without an extension. Returns the file to write,
// empty when the dialog was cancelled. The hook answers with the name as the user typed it.
QString SaveFileDialog(QWidget* Owner, const QString& Filter, const QString& DefaultExt);

// Name with ".DefaultExt" appended when its last component has no extension.
QString WithDefaultExtension(const QString& Name, const QString& DefaultExt);

// The filter in Qt's words: "Obrázky (jpg) (*.[jJ][pP][gG])", one entry a line.
QString QtNameFilters(const QString& Filter);
