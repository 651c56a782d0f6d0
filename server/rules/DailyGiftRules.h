// The daily gift streak. A gift can be taken once per server day (UTC); taking
// it on the day after the last one continues the streak, any later day starts
// it again at day 1, and after the table's last day the next one is day 1.
#pragma once

#include <cstdint>

namespace skyrift::server {

struct GiftStreakView {
    // Days of the current streak already taken: the client ticks days 1..numDays.
    int numDays = 0;
    bool received = false;
};

class DailyGiftRules {
public:
    // `streak` days taken, the last one on day `lastDay` (-1: never), seen on `today`.
    static GiftStreakView view(int streak, int64_t lastDay, int64_t today, int tableDays);
    // The day number (1-based) today's gift is, when it can be taken; 0 when it cannot.
    static int dayToTake(int streak, int64_t lastDay, int64_t today, int tableDays);
};

} // namespace skyrift::server
