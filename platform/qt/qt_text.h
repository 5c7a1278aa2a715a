#pragma once
// The edge between plain code's texts and Qt's Unicode strings: the model's code page 1250
// bytes, and the program's own paths and messages, which travel as UTF-8 in plain code.
#include <QString>
#include <string>

QString FromCp1250(const std::string& bytes);

// Throws ECodePageError when the text holds a character that code page 1250 cannot hold.
std::string ToCp1250(const QString& text);

inline QString Utf8ToQString(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::string QStringToUtf8(const QString& s) { return s.toUtf8().toStdString(); }
