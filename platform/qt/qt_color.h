#pragma once
// The program's colours (0x00BBGGRR) to and from Qt's, which hold red in the high byte.
#include <QColor>

#include "platform/plain/color.h"

inline QColor ToQColor(TColor color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

inline TColor FromQColor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
