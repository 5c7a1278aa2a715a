#pragma once
// The edge between the model's code page 1250 bytes and Qt's Unicode strings.
#include <QString>
#include <string>

QString FromCp1250(const std::string& bytes);

// Throws ECodePageError when the text holds a character that code page 1250 cannot hold.
std::string ToCp1250(const QString& text);

// Paths and messages of the program itself travel as UTF-8 in plain code.
inline QString FromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string ToUtf8(const QString& s) { return s.toUtf8().toStdString(); }
