#pragma once
// The class library's conversion of a text to a whole number: decimal digits after optional
// leading blanks and an optional sign, within the 32-bit signed range. Anything else (an empty
// text, a trailing blank, a decimal comma, a number that does not fit) is no whole number.
#include <cstdint>
#include <optional>
#include <string_view>

std::optional<std::int32_t> WholeNumber(std::string_view Text);
