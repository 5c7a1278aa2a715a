#pragma once
// The class library's conversion of a text to a whole number, as the catalogue's input fields
// use it: optional leading blanks, an optional sign and decimal digits, nothing after them,
// within the signed 32-bit range.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// A text that is no whole number; the message quotes the text.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::optional<std::int32_t> TryStrToInt(std::string_view Utf8);

// Throws EConvertError.
std::int32_t StrToInt(std::string_view Utf8);
