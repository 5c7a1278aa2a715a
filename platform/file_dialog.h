#pragma once
// The open-picture dialog, behind one function so that tests answer it through the modal hook.
#include <QString>

class QWidget;

// Shows the dialog with a filter written as the program's descriptions are ("Obrázky
// (jpg)|*.jpg": pairs of a caption and a pattern, separated by "|"), no default extension and
// no initial folder. Patterns match whatever the letter case of a name, as they do where the
// program comes from. Returns the chosen file, empty when the dialog was cancelled.
QString OpenPictureDialog(QWidget* Owner, const QString& Filter);

// The filter in Qt's words: "Obrázky (jpg) (*.[jJ][pP][gG])", one entry a line.
QString QtNameFilters(const QString& Filter);
