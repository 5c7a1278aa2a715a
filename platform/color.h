#pragma once
// Colours of the program are 0x00BBGGRR (red in the low byte); Qt's are the other way round.
#include <QColor>
#include <cstdint>

inline QColor ToQColor(std::int32_t color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

inline std::int32_t FromQColor(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}
