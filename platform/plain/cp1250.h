#pragma once
// Code page 1250, the single-byte code page of the Czech interface. Texts of the mask file and of
// the catalogue are these bytes; they become Unicode only at the edge, here.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cp1250 {

// The Unicode code point of one byte. Every byte has one (the five bytes that code page 1250
// leaves unassigned map to the C1 controls of the same value, so every byte survives a round
// trip).
char32_t ToUnicode(unsigned char byte);

// The byte of a code point, or nothing when code page 1250 cannot hold it.
std::optional<unsigned char> FromUnicode(char32_t codePoint);

// Bytes to UTF-8; always succeeds.
std::string ToUtf8(std::string_view bytes);

// UTF-8 to bytes. Throws ECodePageError naming the first character that has no byte, or on
// malformed UTF-8; nothing is replaced silently.
std::string FromUtf8(std::string_view utf8);

// Same as FromUtf8, reporting failure as nothing instead of throwing.
std::optional<std::string> TryFromUtf8(std::string_view utf8);

}  // namespace cp1250
