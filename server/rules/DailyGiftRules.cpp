// The daily gift streak.
#include "server/rules/DailyGiftRules.h"

namespace skyrift::server {

GiftStreakView DailyGiftRules::view(int streak, int64_t lastDay, int64_t today, int tableDays) {
    if (lastDay == today) return {streak, true};
    // A streak that reached the table's end, or missed a day, starts again.
    bool continues = lastDay == today - 1 && streak < tableDays;
    return {continues ? streak : 0, false};
}

int DailyGiftRules::dayToTake(int streak, int64_t lastDay, int64_t today, int tableDays) {
    GiftStreakView now = view(streak, lastDay, today, tableDays);
    return now.received || tableDays <= 0 ? 0 : now.numDays + 1;
}

} // namespace skyrift::server
