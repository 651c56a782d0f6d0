// The daily gift of each streak day and the prizes of the wheel of fortune, an operator's data file
// (JSON) with built-in defaults: { "dailyGifts": [ {"type": 0, "num": 20, "itemId": 0}, ...
#include "server/rules/RewardTable.h"

#include <fstream>
#include <sstream>

#include "server/base/Log.h"
#include "server/rules/JsonRead.h"

namespace skyrift::server {

namespace {

// One unusable gift rejects the whole list: a gift's position is its streak day, so skipping one
// would move the later gifts to earlier days.
bool readGifts(const Json::Value& array, std::vector<DailyGift>& out) {
    if (!array.isArray() || array.empty()) return false;
    std::vector<DailyGift> gifts;
    for (const Json::Value& element : array) {
        // A missing type reads as -1, which matches no kind of gift; a default of 0 would turn it
        // into gold.
        DailyGift gift{JsonRead::integer(element, "type", -1), JsonRead::integer(element, "num"),
                       JsonRead::integer(element, "itemId")};
        bool gold = gift.type == RewardTable::GIFT_GOLD && gift.num > 0;
        // For a bullet or craft gift only itemId must be positive; num is kept as read, 0 when
        // absent.
        bool item = (gift.type == RewardTable::GIFT_BULLET || gift.type == RewardTable::GIFT_CRAFT) &&
                    gift.itemId > 0;
        if (!gold && !item) return false;
        gifts.push_back(gift);
    }
    out = std::move(gifts);
    return true;
}

bool readPrizes(const Json::Value& array, std::vector<WheelPrize>& out) {
    if (!array.isArray() || array.empty() || array.size() > RewardTable::MAX_WHEEL_PRIZES) return false;
    std::vector<WheelPrize> prizes;
    for (const Json::Value& element : array) {
        // A prize without a weight counts as 1, while one without num gets 0 and fails the check
        // below.
        WheelPrize prize{JsonRead::integer(element, "num"), JsonRead::integer(element, "weight", 1)};
        // The upper limit keeps the sum small: ten prizes of 1000000 make 10000000, far within the
        // uint32_t in which WheelRules adds the weights.
        if (prize.num <= 0 || prize.weight <= 0 || prize.weight > 1000000) return false;
        prizes.push_back(prize);
    }
    out = std::move(prizes);
    return true;
}

} // namespace

RewardTable RewardTable::defaults() {
    RewardTable table;
    for (int gold : {20, 30, 40, 50, 60, 80, 150})
        table.dailyGifts.push_back({GIFT_GOLD, gold, 0});
    // The weights add up to 1000, so each one is a share per thousand: 10 gold comes up in 25% of
    // draws, 1000 gold in 0.5%.
    const int nums[] = {10, 20, 30, 50, 80, 100, 150, 200, 500, 1000};
    const int weights[] = {250, 200, 150, 120, 100, 80, 50, 30, 15, 5};
    for (size_t i = 0; i < 10; ++i)
        table.wheelPrizes.push_back({nums[i], weights[i]});
    return table;
}

RewardTable RewardTable::fromText(const std::string& text, const std::string& origin) {
    RewardTable table = defaults();
    Json::Value root;
    std::string error;
    if (!JsonRead::parse(text, root, error) || !root.isObject()) {
        logLine("rewards", "%s is not a JSON object; the built-in gift and wheel tables apply",
                origin.c_str());
        return table;
    }
    if (!readGifts(JsonRead::member(root, "dailyGifts"), table.dailyGifts))
        logLine("rewards", "%s: \"dailyGifts\" is missing or has an unusable gift; built-in gifts apply",
                origin.c_str());
    const Json::Value& wheel = JsonRead::member(root, "wheel");
    if (!readPrizes(JsonRead::member(wheel, "prizes"), table.wheelPrizes))
        logLine("rewards",
                "%s: the wheel prizes are missing or unusable (1 to 10 of positive num and weight);"
                " built-in prizes apply",
                origin.c_str());
    // An absent interval falls back to the current value and passes silently; a zero or negative
    // number is what reaches the log line.
    int interval =
        JsonRead::integer(wheel, "spinIntervalSeconds", static_cast<int>(table.spinIntervalSeconds));
    if (interval > 0)
        table.spinIntervalSeconds = interval;
    else
        logLine("rewards", "%s: spinIntervalSeconds must be positive; keeping %lld", origin.c_str(),
                static_cast<long long>(table.spinIntervalSeconds));
    return table;
}

RewardTable RewardTable::fromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logLine("rewards", "%s cannot be read; the built-in gift and wheel tables apply", path.c_str());
        return defaults();
    }
    std::ostringstream text;
    text << in.rdbuf();
    return fromText(text.str(), path);
}

} // namespace skyrift::server
