/*
 * Checks the conversion between CP1250 bytes and Unicode in both directions, with glibc's iconv as
 * the independent reference. Single bytes are compared one by one; text that has no CP1250 form,
 * or is not valid UTF-8, must make FromUtf8 throw and TryFromUtf8 return nothing.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/plain/cp1250.h"
#include "platform/plain/errors.h"

namespace {

TEST(Cp1250, CzechTextRoundTrips)
{
    const std::string utf8 = "Příliš žluťoučký kůň úpěl ďábelské ódy";
    const std::string bytes = cp1250::FromUtf8(utf8);
    // One byte for each of the 38 characters, spaces included.
    EXPECT_EQ(bytes.size(), 38u);
    EXPECT_EQ(cp1250::ToUtf8(bytes), utf8);
}

// One conversion through glibc's iconv; nothing when iconv refuses the input.
std::optional<std::string> Iconv(const char* to, const char* from, const std::string& in)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open");
    std::string src = in;
    // Room enough for the single characters converted here; longer output would make iconv fail
    // and give nothing.
    std::string out(16, '\0');
    char* inPtr = src.data();
    std::size_t inLeft = src.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
    // outLeft is the unused room: the three bytes of "€" leave 13, so 16 - 13 = 3 are kept.
    out.resize(out.size() - outLeft);
    return out;
}

// Passes the code point's bytes as they lie in memory, which matches UTF-32LE on a little-endian
// host. The code point must be one iconv accepts, because the result is dereferenced.
std::string Utf8Of(char32_t cp) { return *Iconv("UTF-8", "UTF-32LE", std::string(reinterpret_cast<const char*>(&cp), 4)); }

// Every assigned byte both ways against the system's own table, so that a slip in the 128
// hand-written entries shows.
TEST(Cp1250, AgreesWithIconvOnEveryAssignedByte)
{
    const std::set<int> unassigned = {0x81, 0x83, 0x88, 0x90, 0x98};
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << b);
        const std::string byte(1, static_cast<char>(b));
        const std::optional<std::string> utf8 = Iconv("UTF-8", "CP1250", byte);
        if (unassigned.count(b)) {
            EXPECT_FALSE(utf8.has_value());  // iconv has no character here; we keep the C1 control
            EXPECT_EQ(cp1250::ToUnicode(static_cast<unsigned char>(b)), static_cast<char32_t>(b));
            EXPECT_EQ(cp1250::FromUnicode(static_cast<char32_t>(b)), static_cast<unsigned char>(b));
            continue;
        }
        ASSERT_TRUE(utf8.has_value());
        EXPECT_EQ(cp1250::ToUtf8(byte), *utf8);
        EXPECT_EQ(cp1250::FromUtf8(*utf8), byte);
        // Closes the circle through the code point: 0x80 gives U+20AC, which iconv must turn back
        // into 0x80.
        const char32_t cp = cp1250::ToUnicode(static_cast<unsigned char>(b));
        EXPECT_EQ(Iconv("CP1250", "UTF-8", Utf8Of(cp)), byte);
    }
}

TEST(Cp1250, CharacterWithoutByteThrows)
{
    // The "d" is written \x64 because a plain d would be read as another digit of \xF3.
    EXPECT_EQ(cp1250::FromUtf8("€ Łódź"), "\x80 \xA3\xF3\x64\x9F");
    for (const char* text : {"Ж", "søl", "日本", "😀"}) {
        EXPECT_THROW(cp1250::FromUtf8(text), ECodePageError) << text;
        EXPECT_FALSE(cp1250::TryFromUtf8(text).has_value()) << text;
    }
}

TEST(Cp1250, MalformedUtf8Throws)
{
    // Some of these decode to a plausible value if bits are merely collected: C0 AF gives 0x2F, a
    // slash, and F4 90 80 80 gives 0x110000, one past the last code point.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"lone continuation byte", "a\x80"},
        {"sequence cut at the end", "a\xC3"},
        {"sequence cut by ASCII", "\xE2\x82z"},
        {"overlong slash", "\xC0\xAF"},
        {"overlong three bytes", "\xE0\x80\xAF"},
        {"surrogate", "\xED\xA0\x80"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80"},
        {"invalid lead byte", "\xFF"},
        {"a cp1250 byte taken for UTF-8", "\xE1"},
    };
    for (const auto& [name, text] : cases) {
        EXPECT_THROW(cp1250::FromUtf8(text), ECodePageError) << name;
        EXPECT_FALSE(cp1250::TryFromUtf8(text).has_value()) << name;
    }
}

}  // namespace
