// Fuzzes the profile's reading of the store: the input is a store file, its
// values are put into the key-value store as they would load, and the
// current and the guest profile are read from them, the guest's upload built
// and each owned item looked up and upgraded. Lists and numbers of any shape
// must give a profile the screens can index: a score slot per galaxy with a
// time and a star count for every level.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "data/BulletData.h"
#include "data/CraftData.h"
#include "data/GalaxyData.h"
#include "data/UserInfo.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/io/UserDefault.h"

using namespace kt_game_skyrift;

namespace {

constexpr int GALAXIES = 3;
constexpr int ITEMS = 4;

// A folder that does not exist: loading finds no file and saves fail quietly,
// so a run never touches the disk.
constexpr const char* STORE_PATH = "/nonexistent-skyrift-fuzz/UserDefault.xml";

void fillStore(const std::map<std::string, e2d::Value>& values) {
    e2d::UserDefault& store = e2d::UserDefault::getInstance();
    store.setFilePath(STORE_PATH);
    for (const auto& [key, value] : values) {
        if (value.getType() == e2d::Value::Type::BOOLEAN) {
            store.setBoolForKey(key, value.asBool());
        } else if (value.getType() == e2d::Value::Type::INTEGER) {
            store.setIntegerForKey(key, value.asInt());
        } else {
            store.setStringForKey(key, value.asString());
        }
    }
}

void requireIndexable(const UserInfo::ScoreMap& scores) {
    for (int g = 1; g <= GALAXIES; ++g) {
        auto it = scores.find(g);
        if (it == scores.end() || !it->second ||
            it->second->bestTimes.size() < static_cast<size_t>(GalaxyScoreInfo::LEVEL_SLOTS) ||
            it->second->numStars.size() < static_cast<size_t>(GalaxyScoreInfo::LEVEL_SLOTS)) {
            std::fprintf(stderr, "galaxy %d has no full score slot\n", g);
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    e2d::setLogSink([](const std::string&) {});
    for (int id = 1; id <= GALAXIES; ++id)
        GalaxyData::galaxies[id];
    for (int id = 1; id <= ITEMS; ++id) {
        CraftData::list[id];
        BulletData::list[id];
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::map<std::string, e2d::Value> values;
    std::string error;
    if (!e2d::UserDefault::parseStore(std::string(reinterpret_cast<const char*>(data), size), values,
                                      error)) {
        return 0;
    }
    fillStore(values);
    UserInfo& profile = *UserInfo::getInstance();
    profile.getDataFromCache();
    requireIndexable(profile.scoreInfos);
    (void)profile.getGuestDataMap();
    requireIndexable(profile.guestScoreInfos);
    for (int id : profile.ownedCrafts)
        profile.upgradeLevelOfCraft(id);
    for (int id : profile.ownedBullets)
        profile.upgradeLevelOfBullet(id);
    profile.updateBestTimeAndStar(profile.galaxyId, 1, 1, 3);
    return 0;
}
