/*
 * Converts between code page 1250 bytes and QString by way of UTF-8.
 */
#include "platform/qt/qt_text.h"

#include "platform/plain/cp1250.h"

QString FromCp1250(const std::string& bytes)
{
    return Utf8ToQString(cp1250::ToUtf8(bytes));
}

std::string ToCp1250(const QString& text)
{
    return cp1250::FromUtf8(QStringToUtf8(text));
}
