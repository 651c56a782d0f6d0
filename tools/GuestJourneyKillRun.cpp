// GuestJourneyKillRun: see the header.
#include "tools/GuestJourneyKillRun.h"

#include <unistd.h>

#include <algorithm>
#include <map>

#include "data/BulletData.h"
#include "data/CraftData.h"
#include "data/GalaxyData.h"
#include "data/GuestEconomy.h"
#include "data/UserInfo.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "game/GameManager.h"
#include "game/ResultInfo.h"
#include "tools/ForkKillLoop.h"

namespace kt_game_skyrift::tools {

namespace {

using Run = GuestJourneyKillRun;
// With two purchases and two equips before them, these levels make a complete journey 14 steps
// long.
constexpr int LEVELS = 10;

void quiet(const std::string&) {}

// Fills in just the entries the journey uses, with the prices that expectedGold reckons with.
void fillCatalogues() {
    CraftData::list[Run::CRAFT_ID].id = Run::CRAFT_ID;
    CraftData::list[Run::CRAFT_ID].price = Run::CRAFT_PRICE;
    BulletData::list[Run::BULLET_ID].id = Run::BULLET_ID;
    BulletData::list[Run::BULLET_ID].price = Run::BULLET_PRICE;
    GalaxyData::galaxies[1].id = 1;
}

// A launch: the store read afresh and the profile loaded from it.
UserInfo& start(const std::string& path) {
    // The order matters: the reset drops the values held in memory, and the new instance needs its
    // path before the profile is loaded.
    e2d::UserDefault::resetInstanceForTesting();
    e2d::UserDefault::getInstance().setFilePath(path);
    UserInfo& user = *UserInfo::getInstance();
    user.getDataFromCache();
    return user;
}

bool owns(const std::vector<int>& owned, int id) {
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

int clearedLevels(const UserInfo& user) {
    // A profile that has no score entry for galaxy 1 has cleared nothing, and a negative
    // currentLevel counts as 0 too.
    auto it = user.scoreInfos.find(1);
    return it == user.scoreInfos.end() ? 0 : std::max(0, it->second->currentLevel);
}

// How far the journey of this profile has come, in the header's numbering.
int stepOf(const UserInfo& user) {
    // A plain sum serves as the position because playStep takes its steps in a fixed order. Both
    // items owned, the craft equipped and no level cleared gives 3.
    return (owns(user.ownedCrafts, Run::CRAFT_ID) ? 1 : 0) + (owns(user.ownedBullets, Run::BULLET_ID) ? 1 : 0) +
           (user.craftId == Run::CRAFT_ID ? 1 : 0) + (user.bulletId == Run::BULLET_ID ? 1 : 0) +
           clearedLevels(user);
}

void winNextLevel(UserInfo& user) {
    ResultInfo won;
    won.galaxyId = 1;
    // Always the level after the last one cleared, so a win recorded in the profile moves the
    // journey on by one step.
    won.level = clearedLevels(user) + 1;
    won.isWin = true;
    won.gold = Run::LEVEL_GOLD;
    won.bonus = Run::LEVEL_BONUS;
    won.time = 40;
    won.stars = 2;
    GameManager::getInstance()->updateAfterWin(won);
}

// One step of the journey through the game's own rules; false once it is over.
bool playStep(UserInfo& user) {
    // The comma expression drops the operation's result and reports a step taken. Each step is
    // chosen from what the profile holds, not from a counter, so a new child carries on from
    // wherever the killed one left the profile.
    if (!owns(user.ownedCrafts, Run::CRAFT_ID)) return (void)GuestEconomy::buyCraft(user, Run::CRAFT_ID), true;
    if (!owns(user.ownedBullets, Run::BULLET_ID))
        return (void)GuestEconomy::buyBullet(user, Run::BULLET_ID), true;
    if (user.craftId != Run::CRAFT_ID) return (void)GuestEconomy::equipCraft(user, Run::CRAFT_ID), true;
    if (user.bulletId != Run::BULLET_ID) return (void)GuestEconomy::equipBullet(user, Run::BULLET_ID), true;
    if (clearedLevels(user) < LEVELS) return winNextLevel(user), true;
    return false;
}

[[noreturn]] void playForever(const std::string& path) {
    // Runs in the forked child, so the parent's own log sink is untouched.
    e2d::setLogSink(quiet);
    UserInfo* user = &start(path);
    for (;;) {
        if (playStep(*user)) continue;
        // A finished journey starts again on a fresh install, in one write.
        if (!e2d::FileUtils::getInstance().writeStringToFile(e2d::UserDefault::formatStore({}), path)) ::_exit(3);
        // The profile in memory is still the finished one, so it has to be loaded again from the
        // emptied store.
        user = &start(path);
    }
}

// Worked out from what the profile says it owns and has cleared: each item takes off its price,
// each cleared level adds its gold and bonus, and equipping is free. A save that held a purchase
// without its payment would differ from this.
int expectedGold(const UserInfo& user) {
    return UserInfo::NEW_PLAYER_GOLD - (owns(user.ownedCrafts, Run::CRAFT_ID) ? Run::CRAFT_PRICE : 0) -
           (owns(user.ownedBullets, Run::BULLET_ID) ? Run::BULLET_PRICE : 0) +
           clearedLevels(user) * (Run::LEVEL_GOLD + Run::LEVEL_BONUS);
}

// Takes a copy because it sorts, which brings equal ids side by side for adjacent_find.
bool hasDuplicates(std::vector<int> ids) {
    std::sort(ids.begin(), ids.end());
    return std::adjacent_find(ids.begin(), ids.end()) != ids.end();
}

} // namespace

GuestJourneyKillRun::Figures GuestJourneyKillRun::run(const std::string& folder, int kills, uint32_t seed,
                                                      int maxDelayMicros) {
    // Must come before the first fork, so that the children inherit the filled catalogues.
    fillCatalogues();
    const std::string path = folder + "/" + e2d::UserDefault::FILE_NAME;
    Figures figures;
    // Lives in the parent and is captured by reference, so it lasts from one round to the next.
    int lastStep = 0;
    figures.kills = ForkKillLoop::run(kills, seed, maxDelayMicros, [&] { playForever(path); }, [&] {
        std::string text;
        std::map<std::string, e2d::Value> values;
        std::string error;
        // A file that cannot be read, such as one not yet written, is not counted as unreadable;
        // only text that fails to parse is. That round then ends early and leaves lastStep as it
        // was.
        if (e2d::FileUtils::readFileAt(path, text) && !e2d::UserDefault::parseStore(text, values, error)) {
            ++figures.unreadable;
            return;
        }
        const UserInfo& user = start(path);
        const int step = stepOf(user);
        figures.startsWithProgress += step > 0;
        figures.furthestStep = std::max(figures.furthestStep, step);
        // Steps only rise within a journey, so a lower one means it was completed and begun again:
        // 13 and then 2 adds one. A round adds at most one.
        figures.journeysCompleted += step < lastStep;
        lastStep = step;
        figures.goldMismatches += user.gold != expectedGold(user);
        figures.duplicates += hasDuplicates(user.ownedCrafts) || hasDuplicates(user.ownedBullets);
    });
    // The parent's store still points at the run's file; the reset lets go of it before returning.
    e2d::UserDefault::resetInstanceForTesting();
    return figures;
}

} // namespace kt_game_skyrift::tools
