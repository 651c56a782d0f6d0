// Campaign: the whole game played in order by the pilot, as a player would:
// from the fresh guest profile of a HeadlessGame, every level of every galaxy
// in turn, a lost level flown again, and gold spent between attempts by the
// CampaignShopper through the guest's own shop and upgrade operations.
//
// Each attempt starts both random sources afresh from the campaign's seed and
// the attempt's place in the campaign, so a level's first attempt plays the
// same whatever happened before it (only the equipment differs). A repeated
// attempt holds its post a little aside (Pilot::Settings::postOffsetX), as a
// player flying a level again would not fly it the same way.
//
// Depends on LevelRun (the level itself), CampaignShopper and the profile.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/LevelRun.h"

namespace kt_game_skyrift::tools {

class HeadlessGame;

class Campaign {
public:
    struct Settings {
        LevelRun::Settings run; // pilot, time limit and drawing of every attempt
        uint32_t seed = 1;
        // Attempts of one level after which the campaign gives up there.
        int maxAttempts = 8;
        // On: a level lost maxAttempts times is left behind and the campaign goes
        // on with the next (for pilots that are expected to lose).
        bool keepGoing = false;
        // Off: the gold is never spent; every level is flown with the starting equipment.
        bool shop = true;
        // The last level to play, as galaxy and level; 0: the last of the game.
        int lastGalaxy = 0;
        int lastLevel = 0;
        // Not empty: each attempt's busiest moment is saved there as G-L_N.png (with
        // the hit boxes and the dead point when run.showHitBoxes is on).
        std::string busiestPicturesDir;
    };
    // One attempt of one level, with the equipment it was flown with.
    struct Attempt {
        int galaxyId = 0;
        int level = 0;
        int attempt = 0; // from 1
        LevelRun::Outcome outcome;
        int craftId = 0;
        int craftLevel = 0;
        int bulletId = 0;
        int bulletLevel = 0;
        std::vector<int> timeStar;       // the level's star times, loosest first
        int goldAfter = 0;               // the profile's gold after the attempt and the shopping
        std::vector<std::string> bought; // what the shopping after the attempt did
    };
    struct Summary {
        int levelsWon = 0;
        int levelsPlayed = 0;
        int attempts = 0;
        int mostAttempts = 0;   // of one level
        bool completed = false; // every level up to the last was won
        int playSeconds = 0;
        int longestWin = 0;  // seconds
        int shortestWin = 0; // seconds
        int threeStarLevels = 0;
        int finalGold = 0;
        int goldEarned = 0;
    };

    explicit Campaign(const Settings& settings) : settings_(settings) {}

    // Plays to the last level, or until a level has had its attempts;
    // `onAttempt` hears of every attempt as it ends.
    std::vector<Attempt> play(HeadlessGame& game, const std::function<void(const Attempt&)>& onAttempt = {});

    static Summary summarise(const std::vector<Attempt>& attempts);

private:
    Attempt fly(HeadlessGame& game, int galaxyId, int level, int attempt) const;
    bool isPastLast(int galaxyId, int level) const;

    Settings settings_;
};

} // namespace kt_game_skyrift::tools
