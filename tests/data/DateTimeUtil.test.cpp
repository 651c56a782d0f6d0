// Clock texts of a number of seconds.
#include "data/DateTimeUtil.h"

#include <gtest/gtest.h>

namespace kt_game_skyrift {
namespace {

// Runs a table of second counts through convertTimeToString: hours appear only from 3600 on, and a
// field is padded to two digits but not cut, so 360000 gives "100:00:00".
TEST(DateTimeUtilTest, ConvertsSecondsToClockText) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {
        {0, "00:00"},          {9, "00:09"},       {10, "00:10"},       {59, "00:59"},
        {60, "01:00"},         {307, "05:07"},     {600, "10:00"},      {3599, "59:59"},
        {3600, "01:00:00"},    {3605, "01:00:05"}, {35999, "09:59:59"}, {36000, "10:00:00"},
        {360000, "100:00:00"},
    };
    // The streamed number names the failing row.
    for (const auto& c : cases)
        EXPECT_EQ(DateTimeUtil::convertTimeToString(c.seconds), c.text) << c.seconds;
}

} // namespace
} // namespace kt_game_skyrift
