// Seconds to clock text.
#include "data/DateTimeUtil.h"

#include <cstdio>
#include <ctime>

namespace kt_game_skyrift {

// Splits seconds into clock fields by division and remainder, padding values up to 9 with a zero:
// 3725 gives 1, 2 and 5, so "01:02:05". Hours are not wrapped into days, so 360000 reads
// "100:00:00".
std::string DateTimeUtil::convertTimeToString(int seconds) {
    if (seconds < 0) seconds = 0;
    int h = seconds / 3600;
    int m = (seconds % 3600) / 60;
    int s = seconds % 60;
    char buffer[48];
    std::string text;
    if (h >= 1) {
        std::snprintf(buffer, sizeof buffer, h <= 9 ? "0%d:" : "%d:", h);
        text += buffer;
    }
    std::snprintf(buffer, sizeof buffer, m <= 9 ? "0%d:" : "%d:", m);
    text += buffer;
    std::snprintf(buffer, sizeof buffer, s <= 9 ? "0%d" : "%d", s);
    text += buffer;
    return text;
}

std::string DateTimeUtil::convertTimeToDate(int seconds) {
    const std::time_t time = seconds;
    std::tm utc{};
    // gmtime_r returns null when the year does not fit the tm fields.
    if (!gmtime_r(&time, &utc)) return "01-01-1970";
    char text[32];
    std::strftime(text, sizeof text, "%d-%m-%Y", &utc);
    return text;
}

} // namespace kt_game_skyrift
