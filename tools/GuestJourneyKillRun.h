// GuestJourneyKillRun: kills a guest's journey at random moments and checks
// that every next start finds gold that matches what the guest owns.
//
// Each round forks a child that starts the game's profile from the store as a
// launch does, then plays the tutorial journey through the game's own code,
// one step after another: buy a craft, buy a bullet type, equip both, win the
// galaxy's levels one by one (the tutorial never marked finished, so every
// start is a first-login start); a finished journey begins again as a fresh
// install. The child is killed with SIGKILL after a random delay, and the
// parent starts the profile from what is on disk, as the next launch would,
// and checks gold = starting gold - prices of what is owned + rewards of the
// levels cleared.
#pragma once

#include <cstdint>
#include <string>

namespace kt_game_skyrift::tools {

class GuestJourneyKillRun {
public:
    static constexpr int CRAFT_ID = 1;
    static constexpr int CRAFT_PRICE = 30;
    static constexpr int BULLET_ID = 1;
    static constexpr int BULLET_PRICE = 20;
    // Reward and time bonus of every won level.
    static constexpr int LEVEL_GOLD = 15;
    static constexpr int LEVEL_BONUS = 5;

    struct Figures {
        int kills = 0;
        // Starts that found a profile with something bought or won.
        int startsWithProgress = 0;
        // The furthest the journey got: 0 nothing, 1 craft, 2 bullet, 3..4
        // equipped, 5.. levels won.
        int furthestStep = 0;
        int journeysCompleted = 0;
        // Faults: gold that does not match what is owned and won, an item
        // owned twice, a store that does not read.
        int goldMismatches = 0;
        int duplicates = 0;
        int unreadable = 0;

        int faults() const { return goldMismatches + duplicates + unreadable; }
    };

    // Runs `kills` rounds in `folder` (which must exist), killing after
    // 0..maxDelayMicros microseconds.
    static Figures run(const std::string& folder, int kills, uint32_t seed, int maxDelayMicros);
};

} // namespace kt_game_skyrift::tools
