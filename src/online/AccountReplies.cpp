// Writing the account replies into the profile.
#include "online/AccountReplies.h"

#include <memory>

#include "data/AppConst.h"
#include "data/JsonFields.h"
#include "data/UserInfo.h"
#include "engine/base/Log.h"
#include "online/ReplyEnvelope.h"

namespace kt_game_skyrift::AccountReplies {

namespace {

using JsonFields::intField;
using JsonFields::member;
using JsonFields::stringField;

// Copies the fields of a parsed account reply into a UserInfo and has the profile save itself.
// Login sets the identity, while the user data reply empties the owned lists, level maps and score
// records and then refills them through the read helpers. Galaxy levels and scores reach their
// records through one shared lookup, so whichever names a galaxy first creates its record and the
// other adds to it.
GalaxyScoreInfo& scoreInfoOf(UserInfo& user, int galaxyId) {
    // operator[] inserts an empty pointer for a galaxy not seen before, so the record is made
    // below and the returned reference has an object behind it.
    std::shared_ptr<GalaxyScoreInfo>& slot = user.scoreInfos[galaxyId];
    if (!slot) {
        slot = std::make_shared<GalaxyScoreInfo>();
        slot->galaxyId = galaxyId;
    }
    return *slot;
}

// Owned ids keep every element (duplicates included); the level map keeps
// the first level given for an id.
void readItems(const Json::Value& array, const char* idKey, std::vector<int>& owned,
               std::map<int, int>& levels) {
    if (!array.isArray()) return;
    for (const Json::Value& item : array) {
        const int id = intField(item, idKey, 0);
        owned.push_back(id);
        // emplace leaves an existing key alone: id 3 at level 2 and then id 3 at level 5 gives
        // owned ids 3, 3 and level 2.
        levels.emplace(id, intField(item, "level", 1));
    }
}

void readGalaxyLevels(const Json::Value& galaxyLevels, UserInfo& user) {
    if (!galaxyLevels.isArray() || galaxyLevels.empty()) {
        // Without a list of galaxies, galaxy 1 still gets a record, at level 0.
        scoreInfoOf(user, 1).currentLevel = 0;
        return;
    }
    for (const Json::Value& entry : galaxyLevels) {
        const int galaxyId = intField(entry, "galaxyId", -1);
        // Tested before the lookup, because the lookup itself would create a record for the bad
        // id.
        if (galaxyId <= 0) continue;
        scoreInfoOf(user, galaxyId).currentLevel = intField(entry, "level", -1);
    }
}

// A score id packs galaxy * 100 + level. Ids that name no level slot of a
// galaxy (level 0 or above the galaxy's ten, or no galaxy) are skipped: they
// would index outside the record's tables.
void readScores(const Json::Value& scores, UserInfo& user) {
    if (!scores.isArray()) return;
    for (const Json::Value& entry : scores) {
        const int scoreId = intField(entry, "scoreId", 0);
        // Score id 1205 gives galaxy 12, level 5. 1210 is the last level accepted for that galaxy,
        // and 1211 is skipped.
        const int galaxyId = scoreId / 100;
        const int level = scoreId % 100;
        if (galaxyId <= 0 || level < 1 || level > GalaxyScoreInfo::LEVEL_SLOTS) {
            e2d::logTagged("online", "AccountReplies: score id %d names no level, skipped", scoreId);
            continue;
        }
        GalaxyScoreInfo& info = scoreInfoOf(user, galaxyId);
        const size_t index = static_cast<size_t>(level - 1);
        // Grows to the full table at once, not just to this index; entries already there keep
        // their values.
        if (info.bestTimes.size() <= index) info.bestTimes.resize(GalaxyScoreInfo::LEVEL_SLOTS, 0);
        if (info.numStars.size() <= index) info.numStars.resize(GalaxyScoreInfo::LEVEL_SLOTS, 0);
        info.bestTimes[index] = intField(entry, "bestTime", 0);
        info.numStars[index] = intField(entry, "star", 0);
    }
}

} // namespace

void applyLogin(const Json::Value& data, UserInfo& user) {
    user.userId = stringField(data, "userid");
    user.userName = stringField(data, "username");
    user.avatar = stringField(data, "avatar");
    user.displayName = stringField(data, "displayname");
    user.session = stringField(data, "session");
    user.loggedIn = true;
    user.saveUserInfo(false);
    user.saveSoundMusicConfig(true);
}

void applyUserInfo(const Json::Value& data, UserInfo& user) {
    user.takeServerFirstLogin(ReplyFields::boolField(data, "firstLogin", false));
    user.gold = intField(data, "gold", 0);
    user.craftId = intField(data, "craftId", 0);
    user.bulletId = intField(data, "bulletId", 0);
    user.galaxyId = intField(data, "galaxyId", 1);
    AppConst::showingGalaxyId = user.galaxyId;
    e2d::log("=============== AppConnection::getUserInfo gold: %d", user.gold);

    // The helpers append to the lists and keep existing map keys, so without these clears a second
    // reply would double the owned ids and leave old levels in place.
    user.ownedBullets.clear();
    user.ownedCrafts.clear();
    user.craftLevels.clear();
    user.bulletLevels.clear();
    user.scoreInfos.clear();
    readItems(member(data, "bullets"), "bulletId", user.ownedBullets, user.bulletLevels);
    readItems(member(data, "crafts"), "craftId", user.ownedCrafts, user.craftLevels);
    readGalaxyLevels(member(data, "galaxyLevels"), user);
    readScores(member(data, "scores"), user);
    user.saveDataToCache();
}

void applySync(UserInfo& user) {
    user.syncGuestData();
    // Saved after the guest's progress is taken over and before the guest block is reset;
    // resetting first would leave nothing to take over.
    user.saveDataToCache();
    user.clearGuestData();
}

} // namespace kt_game_skyrift::AccountReplies
