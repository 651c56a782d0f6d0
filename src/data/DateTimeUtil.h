// Clock texts for the HUD and the reward timers, and the dates of news.
#pragma once

#include <string>

namespace kt_game_skyrift {

class DateTimeUtil {
public:
    DateTimeUtil() = delete;

    // "mm:ss" below an hour, "hh:mm:ss" from one hour on (307 -> "05:07",
    // 3605 -> "01:00:05"). A negative count shows as "00:00".
    static std::string convertTimeToString(int seconds);
    // The UTC calendar day of a server time stamp as "dd-mm-yyyy"
    // (0 -> "01-01-1970"); a stamp the C library cannot convert gives that too.
    static std::string convertTimeToDate(int seconds);
};

} // namespace kt_game_skyrift
