/*
 * Runs one table of texts through WholeNumber, which takes leading spaces, at most one sign and
 * then decimal digits up to the end, and gives an empty optional for anything else or for a value
 * outside 32 bits.
 */
#include "platform/plain/whole_number.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

TEST(WholeNumberTest, DigitsAfterBlanksAndASignWithinThirtyTwoBits)
{
    // The limits are not symmetric: -2147483648 is accepted, 2147483648 is not. Leading zeros do
    // not count towards them.
    struct Case {
        std::string text;
        std::optional<std::int32_t> number;
    } cases[] = {
        {"25", 25},
        {" -7", -7},
        {"+3", 3},
        {"   0042", 42},
        {"-0", 0},
        {"2147483647", std::numeric_limits<std::int32_t>::max()},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"00000000000000000000002147483647", std::numeric_limits<std::int32_t>::max()},
        // Refused.
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+-3", std::nullopt},
        {"2,5", std::nullopt},
        {"2.5", std::nullopt},
        {"abc", std::nullopt},
        {"25 ", std::nullopt},
        {"\t25", std::nullopt},
        {"- 5", std::nullopt},
        {"0x1F", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"4294967321", std::nullopt},  // 2^32 + 25: wrapping would give 25
        {"99999999999999999999999", std::nullopt},
        {"\xd9\xa3", std::nullopt},  // a digit of another script
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        // Comparing optionals keeps a refusal apart from zero: "-0" must give 0, "-" nothing.
        EXPECT_EQ(WholeNumber(c.text), c.number);
    }
}
