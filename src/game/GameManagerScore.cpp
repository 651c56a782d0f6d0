// GameManager: the end of a level: the result, the offline stars, time bonus and gold, and
// what a win opens in the profile.
#include "game/GameManager.h"

#include "data/AppConst.h"
#include "data/GalaxyData.h"
#include "data/ResultRules.h"
#include "data/UserInfo.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "game/BattleFeedback.h"
#include "game/GameLayer.h"
#include "game/HUDLayer.h"

namespace kt_game_skyrift {

namespace {

// Creates the record on first use, so asking about an unknown galaxy adds it to the profile. The
// reference points into the shared object, not the map slot, so it survives later insertions.
GalaxyScoreInfo& scoreInfoOf(int galaxyId) {
    auto& slot = UserInfo::getInstance()->scoreInfos[galaxyId];
    if (!slot) {
        slot = std::make_shared<GalaxyScoreInfo>();
        slot->galaxyId = galaxyId;
    }
    return *slot;
}

} // namespace

// ---------------------------------------------------------------- the end

void GameManager::endGame() {
    e2d::log("------GameManager::endGame");
    if (hud) hud->stopTimer();
    if (gameLayer) {
        gameLayer->exitSlowMode();
        gameLayer->playBGM(false);
    }
    // Also sets isAlive to false on every listed object, craft and boss included, though only
    // shots and bullets leave the list.
    clearAllBullets();
    BattleFeedback::levelEnded(isWin);

    const LevelInfo level = currentLevel();
    result = ResultInfo();
    result.isWin = isWin;
    result.time = hud ? hud->getTime() : 0;
    result.galaxyId = level.galaxyId;
    result.level = level.level;
    e2d::log("---------- GameManager::END GAME time = %d, %d, %d", result.time, result.galaxyId,
             result.level);

    // Until the answer arrives, result holds zero stars, gold and bonus; its galaxy, level and
    // time are what sendScoreToServer sends, so they must stay untouched during the delay.
    if (isWin && UserInfo::getInstance()->loggedIn) {
        // The result comes with the server's answer (onResponse).
        if (!gameLayer) return sendScoreToServer();
        gameLayer->runAction(e2d::Sequence::create(e2d::DelayTime::create(RESULT_DELAY),
                                                   e2d::CallFunc::create([this] { sendScoreToServer(); })));
        return;
    }
    if (isWin) {
        applyOfflineRules(result, level);
        updateAfterWin(result);
    }
    // Losses come here even for a logged-in player, with all rewards at 0. The online path waits
    // out the delay before sending, so onResponse shows its result with delay 0.
    if (gameLayer) gameLayer->showResult(result, RESULT_DELAY);
}

int GameManager::starsForTime(int time, const std::vector<int>& timeStar) {
    return ResultRules::starsForTime(time, timeStar);
}

int GameManager::timeBonus(int stars, int time, int twoStarTime) {
    return ResultRules::timeBonus(stars, time, twoStarTime, AppConst::BONUS_RATE);
}

void GameManager::applyOfflineRules(ResultInfo& outcome, const LevelInfo& level) {
    outcome.gold = outcome.bonus = outcome.stars = 0;
    if (!outcome.isWin) return;
    outcome.gold = level.gold;
    // The level's gold is already granted here; only stars and bonus need the times. The check
    // also guards the time_star[1] read below.
    if (level.time_star.size() < 3) {
        e2d::logTagged("game", "GameManager: level %d-%d has %zu star times, needs 3; no stars",
                       level.galaxyId, level.level, level.time_star.size());
        return;
    }
    outcome.stars = starsForTime(outcome.time, level.time_star);
    outcome.bonus = timeBonus(outcome.stars, outcome.time, level.time_star[1]);
}

void GameManager::updateAfterWin(ResultInfo& won) {
    e2d::log("-------- GameManager::updateAfterWin");
    UserInfo* user = UserInfo::getInstance();
    const int g = won.galaxyId;
    const int l = won.level;
    // Saved with the level's progress below, in one flush: the reward and the
    // cleared level reach the disk together or not at all.
    user->gold += won.gold + won.bonus;
    user->updateBestTimeAndStar(g, l, won.time, won.stars);

    const int maxLevel = AppConst::MAX_LEVEL_OF_GALAXY;
    // Must run before currentLevel is raised below. With unlockNext 10 and currentLevel 9, winning
    // level 10 passes (10 == 9 + 1) and opens the next galaxy; raised first, the test would be 10
    // == 11 and nothing would open.
    if (g == user->galaxyId && l == scoreInfoOf(g).currentLevel + 1 && l <= maxLevel) {
        const Galaxy galaxy = GalaxyData::getGalaxy(g);
        if (l == galaxy.unlockNext) {
            if (user->galaxyId < AppConst::NUM_OF_GALAXY) {
                e2d::log("---------------- GameManager::unlock next galaxy");
                user->galaxyId += 1;
                // From 0, level 1 is the next win that counts as progress.
                scoreInfoOf(user->galaxyId).currentLevel = 0;
            } else {
                AppConst::IS_COMPLETE_ALL_LEVELS = true;
            }
        }
    }
    // Looked up by g, since user->galaxyId may have just moved on. Replaying level 5 with
    // currentLevel 7 changes nothing.
    GalaxyScoreInfo& played = scoreInfoOf(g);
    if (l <= maxLevel && played.currentLevel < maxLevel && l == played.currentLevel + 1)
        played.currentLevel += 1;

    // Only the last save passes true, so it has to stay last for the earlier two to go out with
    // it.
    user->saveGold(false);
    user->saveCurrentGalaxy(false);
    user->saveScoreInfo(true);
}

} // namespace kt_game_skyrift
