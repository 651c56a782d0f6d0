// ProfileKillRun: see the header.
#include "tools/ProfileKillRun.h"

#include <map>
#include <memory>
#include <vector>

#include "data/BulletData.h"
#include "data/CraftData.h"
#include "data/GalaxyData.h"
#include "data/UserInfo.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "tools/ForkKillLoop.h"

namespace kt_game_skyrift::tools {

namespace {

// Has a child save numbered generations of a profile until it is killed, then judges what the
// store holds. run hands ForkKillLoop two callbacks: saveForever for the child, and a check that
// reloads the profile and asks generationOf for its number. The highest generation seen, last,
// links the rounds, since the next child counts on from it. setGeneration and generationOf must
// mirror each other field by field.
void quiet(const std::string&) {}

// Enough catalogue for the profile to save levels and scores of every kind.
void fillCatalogues() {
    for (int id = 1; id <= 3; ++id) {
        GalaxyData::galaxies[id].id = id;
        CraftData::list[id].id = id;
        BulletData::list[id].id = id;
    }
}

void pointStoreAt(const std::string& path) {
    e2d::UserDefault::resetInstanceForTesting();
    e2d::UserDefault::getInstance().setFilePath(path);
}

// For g = 7 this gives galaxy 2, current level 7, best time 7 and 3 stars. The remainders also
// differ between neighbouring generations, so a mix of g and g + 1 shows in them too.
void setGeneration(UserInfo& profile, int g) {
    profile.firstLogin = false;
    profile.gold = g;
    profile.craftId = g;
    profile.bulletId = g;
    profile.galaxyId = 1 + g % 3;
    profile.ownedCrafts = {g, g + 1};
    profile.ownedBullets = {g};
    profile.craftLevels[1] = g;
    profile.bulletLevels[1] = g;
    for (auto& [id, info] : profile.scoreInfos) {
        info->currentLevel = g % 10;
        info->bestTimes[0] = g;
        info->numStars[0] = g % 4;
    }
}

[[noreturn]] void saveForever(const std::string& path, int firstGeneration) {
    e2d::setLogSink(quiet);
    pointStoreAt(path);
    // Marked before anything is read or saved: a first login would save starter
    // gold at once, and the reading parent would do the same and write the store.
    e2d::UserDefault::getInstance().setBoolForKey(
        std::string("Key_SR_") + UserInfo::GUEST_NAME + "_First_Login", false);
    UserInfo& profile = *UserInfo::getInstance();
    profile.getDataFromCache();
    // The loop has no exit of its own; only the kill ends it.
    for (int g = firstGeneration;; ++g) {
        setGeneration(profile, g);
        profile.saveDataToCache();
    }
}

// The generation every field of the read-back profile names, or -1 when they disagree.
int generationOf(const UserInfo& profile) {
    const int g = profile.gold;
    bool same = profile.craftId == g && profile.bulletId == g && profile.galaxyId == 1 + g % 3 &&
                profile.ownedCrafts == std::vector<int>{g, g + 1} &&
                profile.ownedBullets == std::vector<int>{g} && profile.craftLevels.at(1) == g &&
                profile.bulletLevels.at(1) == g;
    for (const auto& [id, info] : profile.scoreInfos) {
        same = same && info->currentLevel == g % 10 && info->bestTimes[0] == g && info->numStars[0] == g % 4;
    }
    return same ? g : -1;
}

} // namespace

ProfileKillRun::Figures ProfileKillRun::run(const std::string& folder, int kills, uint32_t seed,
                                            int maxDelayMicros) {
    fillCatalogues();
    const std::string path = folder + "/" + e2d::UserDefault::FILE_NAME;
    Figures figures;
    int last = 0;
    // With last at 41 the child starts at 42, so finding 41 again means that no new save landed.
    figures.kills = ForkKillLoop::run(kills, seed, maxDelayMicros, [&] { saveForever(path, last + 1); }, [&] {
        std::string text;
        if (!e2d::FileUtils::readFileAt(path, text)) {
            // The bools add 0 or 1: a missing file is expected until a whole generation has been
            // seen, and a fault afterwards.
            figures.beforeFirstSave += last == 0;
            figures.unreadable += last != 0;
            return;
        }
        std::map<std::string, e2d::Value> values;
        std::string error;
        // The parsed values serve only this verdict; the profile reads the store again for itself
        // below.
        if (!e2d::UserDefault::parseStore(text, values, error)) {
            ++figures.unreadable;
            return;
        }
        pointStoreAt(path);
        UserInfo::getInstance()->getDataFromCache();
        const int g = generationOf(*UserInfo::getInstance());
        // With last at 41, reading 45 is whole and advanced, 41 is whole only, and 40 went back.
        // Neither fault moves last.
        if (g < 0) {
            ++figures.mixed;
        } else if (g < last) {
            ++figures.wentBack;
        } else {
            ++figures.whole;
            figures.advanced += g > last;
            last = g;
        }
    });
    figures.highestGeneration = last;
    e2d::UserDefault::resetInstanceForTesting();
    return figures;
}

} // namespace kt_game_skyrift::tools
