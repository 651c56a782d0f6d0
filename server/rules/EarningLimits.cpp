// What the levels can pay at most, worked out once from the content files: a level's best pay is
// its gold and time bonus when flown at the fastest clear any craft and bullet type of the
// catalogue allow.
#include "server/rules/EarningLimits.h"

#include <algorithm>

#include "server/rules/ScoreJudge.h"

namespace skyrift::server {

int EarningLimits::fastestClearWithAnything(const GameContent& content, const LevelStats& level) {
    int fastest = -1;
    const int hp = content.bossHP(level.bossId);
    for (const auto& [craftId, craft] : content.allItems(GameContent::ITEM_CRAFT))
        for (int craftLevel = 1; craftLevel <= craft.topLevel(); ++craftLevel)
            for (const auto& [bulletId, bullet] : content.allItems(GameContent::ITEM_BULLET))
                for (int bulletLevel = 1; bulletLevel <= bullet.topLevel(); ++bulletLevel) {
                    int seconds = ScoreJudge::fastestClearSeconds(craft, craftLevel, bullet, bulletLevel, hp);
                    if (seconds >= 0 && (fastest < 0 || seconds < fastest)) fastest = seconds;
                }
    return fastest;
}

int EarningLimits::bestPay(const GameContent& content, const LevelStats& level) {
    const int fastest = fastestClearWithAnything(content, level);
    if (fastest < 0) return 0;
    ScoreVerdict verdict = ScoreJudge::judge(level, fastest);
    return std::max(0, verdict.gold + verdict.bonus);
}

void EarningLimits::payInside(EarningWindow& window, int64_t now, int64_t hourly, ScoreVerdict& verdict) {
    if (now - window.start >= WINDOW_SECONDS) window = {now, 0};
    const int64_t left = std::max<int64_t>(0, hourly - window.gold);
    verdict.gold = static_cast<int>(std::clamp<int64_t>(verdict.gold, 0, left));
    verdict.bonus = static_cast<int>(std::clamp<int64_t>(verdict.bonus, 0, left - verdict.gold));
    window.gold += verdict.gold + verdict.bonus;
}

EarningLimits::EarningLimits(const GameContent& content) {
    for (const auto& [key, level] : content.allLevels()) {
        const int pay = bestPay(content, level);
        campaign += pay;
        // A clear faster than a second is still a second of server time apart from the next.
        const int64_t seconds = std::max(1, fastestClearWithAnything(content, level));
        const int64_t wins = (WINDOW_SECONDS + seconds - 1) / seconds;
        hourly = std::max(hourly, wins * pay);
    }
}

} // namespace skyrift::server
