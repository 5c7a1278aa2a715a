/*
 * Converts text between UTF-8 and the single-byte code page 1250, passing through Unicode code
 * points both ways. One table describes the upper half of the page: decoding indexes it and
 * encoding searches it, so the two directions cannot disagree. Below 0x80 a byte equals its code
 * point and the table is not used. Every byte can be turned into UTF-8, but the way back fails on
 * malformed input and on characters outside the page.
 */
#include "platform/plain/cp1250.h"

#include <array>

#include "platform/plain/errors.h"

namespace cp1250 {
namespace {

// Bytes 0x80..0xFF. The unassigned 0x81, 0x83, 0x88, 0x90 and 0x98 keep their own value.
constexpr std::array<char16_t, 128> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

// The lead byte carries the length and the highest bits, each following byte six more: U+010D
// becomes C4 8D, and U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at pos; returns false for malformed input.
bool NextCodePoint(std::string_view s, std::size_t& pos, char32_t& cp)
{
    // pos must be inside the text. It moves on only after success, whereas cp may already hold a
    // partial value on failure.
    const auto lead = static_cast<unsigned char>(s[pos]);
    int extra = 0;
    if (lead < 0x80) { cp = lead; ++pos; return true; }
    if ((lead & 0xE0) == 0xC0) { cp = lead & 0x1F; extra = 1; }
    else if ((lead & 0xF0) == 0xE0) { cp = lead & 0x0F; extra = 2; }
    else if ((lead & 0xF8) == 0xF0) { cp = lead & 0x07; extra = 3; }
    else return false;
    // Refuses a sequence cut off by the end of the text: a three-byte lead at index 4 of 6 bytes
    // gives 4 + 2 >= 6.
    if (pos + static_cast<std::size_t>(extra) >= s.size()) return false;
    for (int i = 1; i <= extra; ++i) {
        const auto c = static_cast<unsigned char>(s[pos + static_cast<std::size_t>(i)]);
        if ((c & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (c & 0x3F);
    }
    // The smallest code point that needs each length, indexed by the number of following bytes. It
    // rejects overlong forms: C0 80 decodes to 0, below 0x80. Surrogates and values above 0x10FFFF
    // are refused as well.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    pos += static_cast<std::size_t>(extra) + 1;
    return true;
}

std::string Describe(char32_t cp)
{
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    for (int shift = 16; shift >= 0; shift -= 4)
        if (shift < 16 || (cp >> 16)) hex += digits[(cp >> shift) & 0xF];
    return "U+" + hex;
}

}  // namespace

char32_t ToUnicode(unsigned char byte)
{
    return byte < 0x80 ? byte : kHigh[byte - 0x80];
}

std::optional<unsigned char> FromUnicode(char32_t codePoint)
{
    if (codePoint < 0x80) return static_cast<unsigned char>(codePoint);
    // The position found gives the byte: U+010D is at index 0x68, hence 0xE8. The unassigned bytes
    // are in the table under their own values, so they survive a round trip.
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == codePoint) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

std::string ToUtf8(std::string_view bytes)
{
    std::string out;
    // An estimate, not a limit: a character such as U+20AC takes 3 bytes, and the string then
    // grows as needed.
    out.reserve(bytes.size() * 2);
    for (char c : bytes) AppendUtf8(out, ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string FromUtf8(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = 0;
        if (!NextCodePoint(utf8, pos, cp))
            throw ECodePageError("Text není platné UTF-8.");
        // A character outside the page ends the whole conversion; nothing is replaced or dropped,
        // and the caller gets no partial text.
        const auto byte = FromUnicode(cp);
        if (!byte)
            throw ECodePageError("Znak " + Describe(cp) + " nelze zapsat v kódové stránce 1250.");
        out += static_cast<char>(*byte);
    }
    return out;
}

std::optional<std::string> TryFromUtf8(std::string_view utf8)
{
    // Only the conversion's own error becomes an empty result; others, such as a failed
    // allocation, pass through.
    try {
        return FromUtf8(utf8);
    } catch (const ECodePageError&) {
        return std::nullopt;
    }
}

}  // namespace cp1250
