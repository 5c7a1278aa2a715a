#include <gtest/gtest.h>

#include "platform/cp1250.h"
#include "platform/errors.h"

TEST(Cp1250, CzechTextRoundTrips)
{
    const std::string utf8 = "Příliš žluťoučký kůň úpěl ďábelské ódy";
    const std::string bytes = cp1250::FromUtf8(utf8);
    EXPECT_EQ(bytes.size(), 38u);
    EXPECT_EQ(cp1250::ToUtf8(bytes), utf8);
}
