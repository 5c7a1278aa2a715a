#pragma once
// The class library's input box: a caption, a prompt and a text field with OK and Storno.
#include <QString>

// Shows the box with Value in its field; true and the entered text in Value when the user
// confirmed, false and Value untouched when the user cancelled.
bool InputQuery(const QString& Caption, const QString& Prompt, QString& Value);

// The entered text, or Default when the user cancelled.
QString InputBox(const QString& Caption, const QString& Prompt, const QString& Default);
