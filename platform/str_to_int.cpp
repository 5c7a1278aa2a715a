/*
 * Turns text into a signed 32-bit number by stripping what std::from_chars will not take and
 * requiring it to consume everything left; the throwing form wraps the optional one.
 */
#include "platform/str_to_int.h"

#include <charconv>

std::optional<std::int32_t> TryStrToInt(std::string_view Utf8)
{
    std::string_view t = Utf8;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    // from_chars takes a minus sign but no plus sign, and no blank after either.
    const bool plus = !t.empty() && t.front() == '+';
    if (plus) t.remove_prefix(1);
    // Without the second test "+-5" would pass as -5.
    if (t.empty() || (plus && t.front() == '-')) return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The first test catches 2147483648, the second the tail of "12a".
    if (error != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return value;
}

std::int32_t StrToInt(std::string_view Utf8)
{
    if (const auto value = TryStrToInt(Utf8)) return *value;
    throw EConvertError("„" + std::string(Utf8) + "“ není platné celé číslo.");
}
