// Campaign: see the header. Sections: the campaign, one attempt, the summary.
#include "tools/Campaign.h"

#include <algorithm>
#include <map>
#include <utility>

#include "bulletml/BulletMLRunner.h"
#include "data/AppConst.h"
#include "data/GalaxyData.h"
#include "data/LevelData.h"
#include "data/UserInfo.h"
#include "engine/base/Random.h"
#include "tools/CampaignShopper.h"

namespace kt_game_skyrift::tools {

// ---- the campaign -----------------------------------------------------------------------

bool Campaign::isPastLast(int galaxyId, int level) const {
    // With lastGalaxy at 0 or below there is no limit, and lastLevel is not looked at.
    if (settings_.lastGalaxy <= 0) return false;
    // The limit itself is still played: with lastGalaxy 2 and lastLevel 5, level 2-5 is flown,
    // while 2-6 and 3-1 count as past it.
    return galaxyId > settings_.lastGalaxy ||
           (galaxyId == settings_.lastGalaxy && level > settings_.lastLevel);
}

std::vector<Campaign::Attempt> Campaign::play(HeadlessGame& game,
                                              const std::function<void(const Attempt&)>& onAttempt) {
    std::vector<Attempt> attempts;
    for (const auto& [galaxyId, galaxy] : GalaxyData::galaxies) {
        // A galaxy has as many levels as it has points, capped at MAX_LEVEL_OF_GALAXY; one without
        // points is passed over.
        const int levels =
            std::min<int>(AppConst::MAX_LEVEL_OF_GALAXY, static_cast<int>(galaxy.points.size()));
        for (int level = 1; level <= levels; ++level) {
            // Returning here, rather than skipping the level, relies on the galaxies being visited
            // in ascending id.
            if (isPastLast(galaxyId, level)) return attempts;
            bool won = false;
            for (int attempt = 1; attempt <= settings_.maxAttempts && !won; ++attempt) {
                attempts.push_back(fly(game, galaxyId, level, attempt));
                won = attempts.back().outcome.won;
                // The callback gets a reference into the vector, which a later push_back may move,
                // so a listener that needs the attempt afterwards must copy it.
                if (onAttempt) onAttempt(attempts.back());
                // This ends the campaign even with keepGoing on; the attempt with no frames stays
                // in the list.
                if (attempts.back().outcome.frames == 0) return attempts; // the level cannot be opened
            }
            if (!won && !settings_.keepGoing) return attempts;
        }
    }
    return attempts;
}

// ---- one attempt ------------------------------------------------------------------------

Campaign::Attempt Campaign::fly(HeadlessGame& game, int galaxyId, int level, int attempt) const {
    // The equipment is noted before the run, because the shopping at the end of this method can
    // change what is equipped.
    UserInfo& user = *UserInfo::getInstance();
    Attempt a;
    a.galaxyId = galaxyId;
    a.level = level;
    a.attempt = attempt;
    a.craftId = user.craftId;
    a.craftLevel = user.levelOfCraft(user.craftId);
    a.bulletId = user.bulletId;
    a.bulletLevel = user.levelOfBullet(user.bulletId);

    // Knuth's multiplicative hash spreads neighbouring indexes over the seed space.
    const uint32_t seed = settings_.seed ^ (static_cast<uint32_t>(galaxyId * 100 + level) * 2654435761u) ^
                          static_cast<uint32_t>(attempt);
    // The level's key is galaxyId * 100 + level, so 2-3 gives 203, and keys stay distinct while
    // levels are below 100. Both sources must be seeded before the run draws from them.
    e2d::Random::seed(seed);
    // The mask keeps 31 bits, so the value is not negative even where long has 32 bits.
    BulletMLRunner::setRandSeed(static_cast<long>(seed & 0x7fffffff));
    // A copy for each attempt: the picture path and the post offset set below must not carry over
    // to the next one.
    LevelRun::Settings run = settings_.run;
    run.galaxyId = galaxyId;
    run.level = level;
    run.replay = nullptr;
    if (!settings_.busiestPicturesDir.empty()) {
        run.busiestCapture = settings_.busiestPicturesDir + "/" + std::to_string(galaxyId) + "-" +
                             std::to_string(level) + "_" + std::to_string(attempt) + ".png";
    }
    // Up to 30 points either side, spread by the seed.
    if (attempt > 1) run.pilot.postOffsetX += static_cast<float>(static_cast<int>((seed >> 8) % 61) - 30);
    a.outcome = LevelRun(run).play(game);
    // Read only for the star times; if it fails, timeStar stays empty and the report shows zeros.
    LevelInfo info;
    if (LevelData::readLevelInfo(info, galaxyId, level)) a.timeStar = info.time_star;
    // Shopping follows the run so that gold won in it can be spent at once, and goldAfter is read
    // last so that it shows what is left.
    if (settings_.shop) a.bought = CampaignShopper::spend(user);
    a.goldAfter = user.gold;
    return a;
}

// ---- the summary ------------------------------------------------------------------------

Campaign::Summary Campaign::summarise(const std::vector<Attempt>& attempts) {
    Summary s;
    std::map<std::pair<int, int>, int> perLevel;
    for (const Attempt& a : attempts) {
        // Keeps the highest attempt number of each level. Attempts 1-1 #1, 1-2 #1 and 1-2 #2 give
        // two entries, 1 and 2, hence levelsPlayed 2 and mostAttempts 2.
        perLevel[{a.galaxyId, a.level}] = std::max(perLevel[{a.galaxyId, a.level}], a.attempt);
        s.playSeconds += a.outcome.seconds;
        // Time and gold are added before the check for a win, so lost attempts count in both.
        s.goldEarned += a.outcome.gold + a.outcome.bonus;
        s.finalGold = a.goldAfter;
        if (!a.outcome.won) continue;
        ++s.levelsWon;
        s.longestWin = std::max(s.longestWin, a.outcome.seconds);
        // shortestWin starts at 0, which std::min would never leave, so the first win sets it
        // outright. levelsWon must already have been raised here.
        s.shortestWin = s.levelsWon == 1 ? a.outcome.seconds : std::min(s.shortestWin, a.outcome.seconds);
        if (a.outcome.stars == 3) ++s.threeStarLevels;
    }
    s.attempts = static_cast<int>(attempts.size());
    s.levelsPlayed = static_cast<int>(perLevel.size());
    for (const auto& [level, count] : perLevel)
        s.mostAttempts = std::max(s.mostAttempts, count);
    // The empty check comes first because back() needs an element. A level left behind under
    // keepGoing keeps levelsWon below levelsPlayed, so a later win does not make the campaign
    // completed.
    s.completed = !attempts.empty() && attempts.back().outcome.won && s.levelsWon == s.levelsPlayed;
    return s;
}

} // namespace kt_game_skyrift::tools
