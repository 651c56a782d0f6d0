// Splitting store lists and writing numbers.
#include "data/StringUtil.h"

#include <gtest/gtest.h>

#include <climits>

namespace kt_game_skyrift {
namespace {

// Pins down how split treats empty pieces: one before a separator is kept, but nothing is added
// after a final separator, so "3,1," gives two pieces and "," gives one empty piece.
TEST(StringUtilTest, SplitsAtEverySeparator) {
    const struct {
        const char* text;
        char separator;
        std::vector<std::string> pieces;
    } cases[] = {
        {"", ',', {}},
        {"3", ',', {"3"}},
        {"3,1", ',', {"3", "1"}},
        {"3,1,", ',', {"3", "1"}},
        {"a,,b", ',', {"a", "", "b"}},
        {",a", ',', {"", "a"}},
        {",", ',', {""}},
        {",,", ',', {"", ""}},
        {"1-35,40-3", '-', {"1", "35,40", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringUtil::split(c.text, c.separator), c.pieces);
    }
}

// INT_MIN has no positive counterpart in an int, so negating it first would overflow.
TEST(StringUtilTest, WritesPlainDecimal) {
    EXPECT_EQ(StringUtil::to_string(0), "0");
    EXPECT_EQ(StringUtil::to_string(-17), "-17");
    EXPECT_EQ(StringUtil::to_string(INT_MIN), "-2147483648");
    // Needs more than 32 bits, so a long cut down to int would show.
    EXPECT_EQ(StringUtil::to_string(1700000000123L), "1700000000123");
}

} // namespace
} // namespace kt_game_skyrift
