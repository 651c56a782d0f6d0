// What the levels can pay at most, worked out once from the content files: a
// level's best pay is its gold and time bonus when flown at the fastest clear
// any craft and bullet type of the catalogue allow. From it come the two caps
// on gold that no single request may exceed: what one pass through the whole
// campaign pays (the ceiling of a guest's upload), and what an account's wins
// can earn in an hour (every level replayed back to back at its fastest).
// Depends on: GameContent, ScoreJudge.
#pragma once

#include <cstdint>

#include "server/rules/GameContent.h"
#include "server/rules/ScoreJudge.h"

namespace skyrift::server {

// The score gold an account was paid in its current hour window.
struct EarningWindow {
    int64_t start = 0;
    int64_t gold = 0;
};

class EarningLimits {
public:
    static constexpr int64_t WINDOW_SECONDS = 3600;

    // No content: nothing may be earned.
    EarningLimits() = default;
    explicit EarningLimits(const GameContent& content);

    // One best-paid win of every level.
    int64_t campaignGold() const { return campaign; }
    // The most score gold an account's wins can bring in WINDOW_SECONDS.
    int64_t goldPerHour() const { return hourly; }
    // Trims `verdict` to what `window` has left of `hourly` (the bonus goes
    // first) and counts it in; a window older than an hour starts again at `now`.
    static void payInside(EarningWindow& window, int64_t now, int64_t hourly, ScoreVerdict& verdict);
    // One level's best pay (gold and bonus); 0 for a level the content lacks.
    static int bestPay(const GameContent& content, const LevelStats& level);
    // The fastest clear of the level with any item of the catalogue at any level; -1 when none can fly.
    static int fastestClearWithAnything(const GameContent& content, const LevelStats& level);

private:
    int64_t campaign = 0;
    int64_t hourly = 0;
};

} // namespace skyrift::server
