// The daily gift of each streak day and the prizes of the wheel of fortune,
// an operator's data file (JSON) with built-in defaults:
//
//   { "dailyGifts": [ {"type": 0, "num": 20, "itemId": 0}, ... ],     day 1 first; type 0 gold,
//                                                                      1 bullet type, 2 craft
//     "wheel": { "spinIntervalSeconds": 21600,
//                "prizes": [ {"num": 10, "weight": 250}, ... ] } }   at most 10, gold, by weight
//
// A file that is missing, not JSON or holds an unusable table is logged and
// that table keeps its defaults.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace skyrift::server {

struct DailyGift {
    int type = 0;
    int num = 0;
    int itemId = 0;
};

struct WheelPrize {
    int num = 0;
    int weight = 1;
};

struct RewardTable {
    static constexpr int GIFT_GOLD = 0;
    static constexpr int GIFT_BULLET = 1;
    static constexpr int GIFT_CRAFT = 2;
    static constexpr size_t MAX_WHEEL_PRIZES = 10;

    std::vector<DailyGift> dailyGifts;
    std::vector<WheelPrize> wheelPrizes;
    int64_t spinIntervalSeconds = 6 * 3600;

    static RewardTable defaults();
    // The defaults, with each table of the file's text that is usable in their place.
    static RewardTable fromText(const std::string& text, const std::string& origin);
    static RewardTable fromFile(const std::string& path);
};

} // namespace skyrift::server
