// The profile against the key-value store. Key names and value formats here
// are those of saved games already on players' devices.
#include "data/UserInfo.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "data/AppConst.h"
#include "data/BulletData.h"
#include "data/CraftData.h"
#include "data/GalaxyData.h"
#include "data/StringUtil.h"
#include "engine/base/Log.h"
#include "engine/io/UserDefault.h"

namespace kt_game_skyrift {

namespace {

// Holds the player's profile in memory and moves it to and from the key-value store. The session
// decides whose profile it is: _getName builds the name and profileKey puts it into the progress
// and sound keys, while the identity keys below are the same for every player. Current player and
// guest are both loaded through readProgress, which takes its id ranges from the catalogues, so
// those must be filled first. Savers write keys and leave the disk to flushData, so several can
// share one flush. Guest progress is uploaded, copied over and reset by the last three methods.
const char* const KEY_USER_ID = "Key_SR_UserID";
const char* const KEY_USER_NAME = "Key_SR_UserName";
const char* const KEY_DISPLAY_NAME = "Key_SR_DisplayName";
const char* const KEY_AVATAR = "Key_SR_Avatar";
const char* const KEY_USER_TYPE = "Key_SR_User_Type";
const char* const KEY_SESSION = "Key_SR_Session";
// The default for a galaxy's times and stars, where 0 means no result yet.
const char* const TEN_ZEROS = "0,0,0,0,0,0,0,0,0,0";

e2d::UserDefault& store() {
    return e2d::UserDefault::getInstance();
}

// "Key_SR_<profile>_<item>"
std::string profileKey(const std::string& profile, const char* item) {
    // For the profile "x_ab" and the item "Gold" this gives "Key_SR_x_ab_Gold"; with the item
    // "Craft" and id 3, the overload below gives "Key_SR_x_ab_Craft_3".
    return "Key_SR_" + profile + "_" + item;
}

// "Key_SR_<profile>_<item>_<id>"
std::string profileKey(const std::string& profile, const char* item, int id) {
    return profileKey(profile, item) + "_" + std::to_string(id);
}

int catalogueCount(size_t size) {
    return static_cast<int>(size);
}

// Other screens index the per-level lists directly; a short list from a
// damaged store is padded with "no result yet" rather than left to overrun.
std::vector<int> readLevelList(const std::string& key) {
    std::vector<int> values = UserInfo::parseList(store().getStringForKey(key, TEN_ZEROS));
    // Only short lists change: "40,35" keeps its two values and gets zeros behind them, while a
    // longer list is kept whole.
    if (values.size() < static_cast<size_t>(GalaxyScoreInfo::LEVEL_SLOTS)) {
        values.resize(GalaxyScoreInfo::LEVEL_SLOTS, 0);
    }
    return values;
}

// "<id>-<level>" per owned item, comma-joined; an owned id outside the
// catalogue has no level entry and is sent at level 1.
std::string itemLevelsText(const std::vector<int>& owned, const std::map<int, int>& levels) {
    std::string text;
    for (size_t i = 0; i < owned.size(); ++i) {
        // With items 2 and 5 owned and only item 2 in the map, at level 3, the text becomes
        // "2-3,5-1".
        auto it = levels.find(owned[i]);
        int level = it == levels.end() ? 1 : it->second;
        if (i > 0) text += ",";
        text += std::to_string(owned[i]) + "-" + std::to_string(level);
    }
    return text;
}

std::string joinFirst(const std::vector<int>& values, int count) {
    std::string text;
    // Limits the count to what the list holds; zero or a negative count gives empty text. Values
    // 40, 35, 0 with a count of 2 give "40,35", without the final comma that formatList writes.
    int n = std::min(count, static_cast<int>(values.size()));
    for (int i = 0; i < n; ++i) {
        if (i > 0) text += ",";
        text += std::to_string(values[i]);
    }
    return text;
}

} // namespace

UserInfo* UserInfo::getInstance() {
    static UserInfo instance;
    return &instance;
}

// ---------------------------------------------------------------- list format

std::string UserInfo::formatList(const std::vector<int>& values) {
    // Every value is followed by a comma, so 3 and 1 become "3,1,". parseList reads that back as
    // two values because split adds no piece after a final separator.
    std::string text;
    for (int v : values)
        text += std::to_string(v) + ",";
    return text;
}

std::vector<int> UserInfo::parseList(const std::string& text) {
    std::vector<int> values;
    // A piece that is not a number, or is empty, becomes 0 and keeps its position: "3,,1" reads as
    // 3, 0, 1. The per-level lists depend on this, as their index is the level.
    for (const std::string& piece : StringUtil::split(text, ','))
        values.push_back(std::atoi(piece.c_str()));
    return values;
}

// Replaces the session inside a profile key with a placeholder so that the key can be logged. The
// session may itself contain underscores, so it is bounded from both sides: the type from the
// front and a known item name from the back. "Key_SR_x_ab_12_Craft_3" keeps "Key_SR_x" and
// "_Craft_3", and "_ab_12" between them is replaced.
std::string UserInfo::loggableKey(const std::string& key) {
    static const std::string prefix = "Key_SR_";
    static const char* const items[] = {"Current_Bullet_Id",
                                        "Current_Craft_Id",
                                        "Current_Galaxy",
                                        "Current_Level",
                                        "First_Login",
                                        "Best_Time",
                                        "Num_Stars",
                                        "has_music",
                                        "has_sound",
                                        "Bullets",
                                        "Crafts",
                                        "Bullet",
                                        "Craft",
                                        "Gold"};
    const std::string guest = prefix + GUEST_NAME + "_";
    // Guest keys contain no session, and keys without the prefix are not profile keys, so both
    // pass unchanged.
    if (key.rfind(prefix, 0) != 0 || key.rfind(guest, 0) == 0) return key;
    // Only profile keys have an underscore after their type; the identity keys are fixed names.
    const size_t typeEnd = key.find('_', prefix.size());
    // The user type key is named here because "Key_SR_User_Type" has an underscore after the
    // prefix and would otherwise be taken for a profile key of type "User".
    if (typeEnd == std::string::npos || key == KEY_USER_TYPE) return key;
    std::string rest = key.substr(typeEnd);
    // "_<item>" or "_<item>_<id>" ends every profile key; the longest item that fits is the one.
    const size_t lastPart = rest.find_last_of('_');
    const bool numbered = lastPart != std::string::npos && lastPart + 1 < rest.size() &&
                          rest.find_first_not_of("0123456789", lastPart + 1) == std::string::npos;
    const std::string withoutId = numbered ? rest.substr(0, lastPart) : rest;
    for (const char* item : items) {
        const std::string tail = std::string("_") + item;
        // The strict comparison demands at least one character before the item, which is the
        // session to hide.
        if (withoutId.size() > tail.size() &&
            withoutId.compare(withoutId.size() - tail.size(), tail.size(), tail) == 0) {
            return key.substr(0, typeEnd) + "_<session>" + rest.substr(withoutId.size() - tail.size());
        }
    }
    // No item was recognised, so everything after the type is hidden, as any of it could belong to
    // the session. An item missing from the table above therefore loses its name in the log.
    return key.substr(0, typeEnd) + "_<session>";
}

const std::string& UserInfo::_getName() {
    // Rebuilt on every call, so a change of session or type takes effect at the next save or read
    // without reloading the profile. The returned reference is to the member and changes with it.
    name = session.empty() ? std::string(GUEST_NAME) : userType + "_" + session;
    return name;
}

char* UserInfo::ff(const char* text) {
    // Null is copied as empty text. The result comes from new[], so the caller owns it and must
    // release it with delete[].
    if (!text) text = "";
    size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

// ---------------------------------------------------------------- loading

std::shared_ptr<GalaxyScoreInfo> UserInfo::readScoreInfo(const std::string& profile, int galaxyId) {
    auto info = std::make_shared<GalaxyScoreInfo>();
    info->galaxyId = galaxyId;
    // The default of -1 marks a galaxy that is not open yet; 0 is open with no level passed.
    info->currentLevel = store().getIntegerForKey(profileKey(profile, "Current_Level", galaxyId), -1);
    // The first galaxy is always open.
    if (galaxyId == 1 && info->currentLevel == -1) info->currentLevel = 0;
    info->bestTimes = readLevelList(profileKey(profile, "Best_Time", galaxyId));
    info->numStars = readLevelList(profileKey(profile, "Num_Stars", galaxyId));
    return info;
}

// Reads one profile's progress into a separate value and leaves the members alone, so the same
// code serves the current player and the guest. Missing keys give a new player's values, apart
// from the starting gold, which getDataFromCache adds.
UserInfo::Progress UserInfo::readProgress(const std::string& profile) {
    Progress p;
    p.gold = store().getIntegerForKey(profileKey(profile, "Gold"), 0);
    p.firstLogin = store().getBoolForKey(profileKey(profile, "First_Login"), true);
    p.galaxyId = store().getIntegerForKey(profileKey(profile, "Current_Galaxy"), 1);
    p.craftId = store().getIntegerForKey(profileKey(profile, "Current_Craft_Id"), 0);
    p.bulletId = store().getIntegerForKey(profileKey(profile, "Current_Bullet_Id"), 0);
    int galaxyCount = catalogueCount(GalaxyData::galaxies.size());
    for (int g = 1; g <= galaxyCount; ++g)
        p.scoreInfos[g] = readScoreInfo(profile, g);
    p.ownedCrafts = parseList(store().getStringForKey(profileKey(profile, "Crafts"), ""));
    p.ownedBullets = parseList(store().getStringForKey(profileKey(profile, "Bullets"), ""));
    int craftCount = catalogueCount(CraftData::list.size());
    // Ids are taken to run from 1 to the catalogue's size: with three crafts, the keys ending in
    // Craft_1 to Craft_3 are read. An owned id above that gets no level entry here.
    for (int i = 1; i <= craftCount; ++i) {
        p.craftLevels[i] = store().getIntegerForKey(profileKey(profile, "Craft", i), 1);
    }
    int bulletCount = catalogueCount(BulletData::list.size());
    for (int i = 1; i <= bulletCount; ++i) {
        p.bulletLevels[i] = store().getIntegerForKey(profileKey(profile, "Bullet", i), 1);
    }
    return p;
}

// Replaces the whole in-memory profile with the stored one. The identity must be read first,
// because the session and type make up the name under which settings and progress are then looked
// up.
void UserInfo::getDataFromCache() {
    scoreInfos.clear();
    ownedCrafts.clear();
    ownedBullets.clear();
    craftLevels.clear();
    bulletLevels.clear();

    userId = store().getStringForKey(KEY_USER_ID, "");
    userName = store().getStringForKey(KEY_USER_NAME, "");
    displayName = store().getStringForKey(KEY_DISPLAY_NAME, "");
    avatar = store().getStringForKey(KEY_AVATAR, "");
    userType = store().getStringForKey(KEY_USER_TYPE, "");
    session = store().getStringForKey(KEY_SESSION, "");
    // Refreshes name, which readProgress receives below, from the session and type just read.
    _getName();
    loggedIn = !session.empty();

    getSoundAndMusicConfig();

    Progress p = readProgress(name);
    gold = p.gold;
    firstLogin = p.firstLogin;
    e2d::log("============= UserInfo::getDataFromCache: firstLogin=%d", firstLogin ? 1 : 0);
    // Set or cleared: the flag must not carry over from the profile loaded before.
    tutorialActive = firstLogin;
    // The starting gold is given once, to a profile that has none stored yet:
    // given again at every start of an unfinished tutorial it would come on
    // top of what that gold already bought.
    if (firstLogin && !store().hasKey(profileKey(name, "Gold"))) {
        // Saving at once creates the Gold key, and that key's presence is what stops the gift at
        // the next start.
        gold = NEW_PLAYER_GOLD;
        saveGold(true);
    }
    galaxyId = p.galaxyId;
    AppConst::showingGalaxyId = 1;
    craftId = p.craftId;
    bulletId = p.bulletId;
    scoreInfos = std::move(p.scoreInfos);
    ownedCrafts = std::move(p.ownedCrafts);
    ownedBullets = std::move(p.ownedBullets);
    craftLevels = std::move(p.craftLevels);
    bulletLevels = std::move(p.bulletLevels);
}

// Loads the guest profile into the separate guest members, whoever is logged in. The current
// player's gold, items and scores are not touched.
void UserInfo::getGuestDataFromCache() {
    Progress p = readProgress(GUEST_NAME);
    // Like loading the current profile, the map goes back to the first galaxy page.
    AppConst::showingGalaxyId = 1;
    guestFirstLogin = p.firstLogin;
    guestGold = p.gold;
    guestCraftId = p.craftId;
    guestBulletId = p.bulletId;
    guestGalaxyId = p.galaxyId;
    guestScoreInfos = std::move(p.scoreInfos);
    guestOwnedCrafts = std::move(p.ownedCrafts);
    guestOwnedBullets = std::move(p.ownedBullets);
    guestCraftLevels = std::move(p.craftLevels);
    guestBulletLevels = std::move(p.bulletLevels);
    e2d::log("============= UserInfo::getGuestDataFromCache: key=%s, firstLogin=%d",
             profileKey(GUEST_NAME, "First_Login").c_str(), guestFirstLogin ? 1 : 0);
}

// ---------------------------------------------------------------- saving

void UserInfo::saveUserInfo(bool flush) {
    store().setStringForKey(KEY_USER_ID, userId);
    store().setStringForKey(KEY_USER_NAME, userName);
    store().setStringForKey(KEY_DISPLAY_NAME, displayName);
    store().setStringForKey(KEY_AVATAR, avatar);
    store().setStringForKey(KEY_USER_TYPE, userType);
    store().setStringForKey(KEY_SESSION, session);
    // Without a flush the values are only handed to the store. A caller that changes several
    // things passes false until the last save, so that they reach the disk together.
    if (flush) flushData();
}

void UserInfo::saveGold(bool flush) {
    store().setIntegerForKey(profileKey(_getName(), "Gold"), gold);
    if (flush) flushData();
}

void UserInfo::saveFirstLogin(bool flush) {
    store().setBoolForKey(profileKey(_getName(), "First_Login"), firstLogin);
    if (flush) flushData();
}

void UserInfo::takeServerFirstLogin(bool serverFirstLogin) {
    firstLogin = serverFirstLogin;
    // A device that has never stored the flag reads true, so it counts as not finished here.
    const bool finishedHere = !store().getBoolForKey(profileKey(_getName(), "First_Login"), true);
    // The tutorial runs only if the server calls this a first login and this device has not
    // recorded its end. If the server says true but the stored flag is false, firstLogin is true
    // and the tutorial stays off.
    tutorialActive = serverFirstLogin && !finishedHere;
}

void UserInfo::updateGold(int delta) {
    // The delta may be negative and the sum is stored as it comes, so a caller that spends gold
    // has to check first that there is enough.
    gold += delta;
    saveGold(true);
}

void UserInfo::saveCraftSelected(bool flush) {
    store().setIntegerForKey(profileKey(_getName(), "Current_Craft_Id"), craftId);
    if (flush) flushData();
}

void UserInfo::saveBulletSelected(bool flush) {
    store().setIntegerForKey(profileKey(_getName(), "Current_Bullet_Id"), bulletId);
    if (flush) flushData();
}

void UserInfo::saveCurrentGalaxy(bool flush) {
    store().setIntegerForKey(profileKey(_getName(), "Current_Galaxy"), galaxyId);
    if (flush) flushData();
}

void UserInfo::saveOwnedCrafts(bool flush) {
    store().setStringForKey(profileKey(_getName(), "Crafts"), formatList(ownedCrafts));
    if (flush) flushData();
}

void UserInfo::saveOwnedBullets(bool flush) {
    store().setStringForKey(profileKey(_getName(), "Bullets"), formatList(ownedBullets));
    if (flush) flushData();
}

void UserInfo::saveLevels(const char* item, const std::map<int, int>& levels, bool flush) {
    const std::string& profile = _getName();
    // Only ids in the map are written; a stored level whose id is not in the map keeps its old
    // value.
    for (const auto& [id, level] : levels)
        store().setIntegerForKey(profileKey(profile, item, id), level);
    if (flush) flushData();
}

void UserInfo::saveCraftLevel(bool flush) {
    e2d::log("-------- UserInfo::saveCraftLevel: %d", static_cast<int>(craftLevels.size()));
    for (const auto& [id, level] : craftLevels)
        e2d::log("-------- SAVE CRAFT LEVEL : %d - %d", id, level);
    saveLevels("Craft", craftLevels, flush);
}

void UserInfo::saveBulletLevel(bool flush) {
    saveLevels("Bullet", bulletLevels, flush);
}

void UserInfo::saveScoreInfo(bool flush) {
    const std::string& profile = _getName();
    for (const auto& [id, info] : scoreInfos) {
        if (!info) continue;
        // front() on an empty list is undefined, so the log line shows 0 for one.
        int firstBest = info->bestTimes.empty() ? 0 : info->bestTimes.front();
        e2d::log("======== UserInfo::save score:: gid=%d, curlv=%d :: besttime=%d", id, info->currentLevel,
                 firstBest);
        store().setIntegerForKey(profileKey(profile, "Current_Level", id), info->currentLevel);
        store().setStringForKey(profileKey(profile, "Best_Time", id), formatList(info->bestTimes));
        store().setStringForKey(profileKey(profile, "Num_Stars", id), formatList(info->numStars));
    }
    if (flush) flushData();
}

// Sound and music are kept per profile, under the current name, although AppConst holds just one
// pair of flags for the running game.
void UserInfo::saveSoundMusicConfig(bool flush) {
    const std::string& profile = _getName();
    store().setBoolForKey(profileKey(profile, "has_sound"), AppConst::hasSound);
    store().setBoolForKey(profileKey(profile, "has_music"), AppConst::hasMusic);
    if (flush) flushData();
}

void UserInfo::getSoundAndMusicConfig() {
    const std::string& profile = _getName();
    AppConst::hasSound = store().getBoolForKey(profileKey(profile, "has_sound"), true);
    AppConst::hasMusic = store().getBoolForKey(profileKey(profile, "has_music"), true);
}

// Writes gold, selections, owned items, levels and scores with a single flush at the end. The
// identity, the first-login flag and the sound settings are not included and need their own
// savers.
void UserInfo::saveDataToCache() {
    saveGold(false);
    saveCraftSelected(false);
    saveBulletSelected(false);
    saveCurrentGalaxy(false);
    saveOwnedCrafts(false);
    saveOwnedBullets(false);
    saveCraftLevel(false);
    saveBulletLevel(false);
    saveScoreInfo(false);
    flushData();
}

namespace {
// One listener for the whole program: setting another replaces it, and null turns the notice off.
UserInfo::SaveFailureListener saveFailureListener = nullptr;
}

void UserInfo::setSaveFailureListener(SaveFailureListener listener) {
    saveFailureListener = listener;
}

bool UserInfo::flushData() {
    // Must be taken before the next line overwrites it, as the listener is told only when saving
    // goes from working to failing. For the results good, bad, bad, good, bad it is called at the
    // first and the third bad one, while the log gets a line for all three.
    const bool wasSucceeding = lastFlushSucceeded_;
    lastFlushSucceeded_ = store().flush();
    if (lastFlushSucceeded_) return true;
    e2d::logTagged("profile", "UserInfo::flushData: the store was not written");
    if (wasSucceeding && saveFailureListener) saveFailureListener();
    return false;
}

// Forgets the identity and makes the guest the current profile for later saves. Gold, items and
// scores in memory are not reloaded here; getDataFromCache does that.
void UserInfo::logout() {
    userId.clear();
    userName.clear();
    displayName.clear();
    avatar.clear();
    session.clear();
    userType.clear();
    // The token belonged to the account that just left; nothing may use it again.
    accessToken.clear();
    loggedIn = false;
    // The session is already empty, so the sound settings in force are stored under the guest's
    // name and carry over to guest play.
    saveSoundMusicConfig(true);
    // Overwrites the stored identity with empty text, so the next load finds no session and starts
    // as the guest.
    saveUserInfo(true);
}

// ---------------------------------------------------------------- levels and scores

namespace {

int levelIn(std::map<int, int>& levels, int id) {
    auto it = levels.find(id);
    // A missing level and a damaged one such as 0 or -4 are both repaired to 1. The repair goes
    // into the map, so even a lookup can add an entry, which reaches the store with the next save
    // of the levels.
    if (it == levels.end() || it->second < 1) {
        levels[id] = 1;
        return 1;
    }
    return it->second;
}

// A damaged store can hold any level; one already at the top of int stays there
// instead of overflowing into a negative level.
int nextLevel(int level, const char* item, int id) {
    if (level < std::numeric_limits<int>::max()) return level + 1;
    e2d::logTagged("profile", "%s %d is at the highest level the profile can hold; not upgraded", item, id);
    return level;
}

} // namespace

int UserInfo::levelOfCraft(int id) {
    return levelIn(craftLevels, id);
}

int UserInfo::levelOfBullet(int id) {
    return levelIn(bulletLevels, id);
}

void UserInfo::upgradeLevelOfCraft(int id) {
    // The level is read through levelOfCraft so that an item without an entry counts as level 1
    // and goes to 2. Neither the price nor the catalogue's top level is looked at here; that is up
    // to the caller.
    craftLevels[id] = nextLevel(levelOfCraft(id), "craft", id);
    saveCraftLevel(true);
}

void UserInfo::upgradeLevelOfBullet(int id) {
    bulletLevels[id] = nextLevel(levelOfBullet(id), "bullet", id);
    saveBulletLevel(true);
}

// Records a result in memory only; saveScoreInfo has to follow for it to be kept. Passing a level
// does not move currentLevel here.
void UserInfo::updateBestTimeAndStar(int galaxy, int level, int time, int stars) {
    auto it = scoreInfos.find(galaxy);
    // Levels count from 1, so this check also keeps level - 1 from wrapping to a huge index when
    // the level is 0.
    if (it == scoreInfos.end() || !it->second || level < 1 || level > AppConst::MAX_LEVEL_OF_GALAXY) {
        e2d::logTagged("profile", "UserInfo::updateBestTimeAndStar: no galaxy %d level %d", galaxy, level);
        return;
    }
    GalaxyScoreInfo& info = *it->second;
    size_t index = static_cast<size_t>(level - 1);
    if (info.bestTimes.size() <= index) info.bestTimes.resize(index + 1, 0);
    if (info.numStars.size() <= index) info.numStars.resize(index + 1, 0);
    // A stored 0 means no result, so the first time is taken whatever it is. Time and stars are
    // judged separately: with 40 and two stars stored, a run of 45 with three stars leaves 40 and
    // three stars.
    if (info.bestTimes[index] == 0 || time < info.bestTimes[index]) {
        info.bestTimes[index] = time;
        e2d::log("------- Galaxy Score Info::best time = %d", time);
    }
    if (info.numStars[index] < stars) info.numStars[index] = stars;
}

// ---------------------------------------------------------------- guest upload

std::map<std::string, std::string> UserInfo::getGuestDataMap() {
    // Reads the store again, so the upload holds what was saved, and the guest members are left
    // filled for syncGuestData.
    getGuestDataFromCache();
    std::map<std::string, std::string> params;
    params["firstLogin"] = guestFirstLogin ? "1" : "0";
    params["gold"] = std::to_string(guestGold);
    params["craftId"] = std::to_string(guestCraftId);
    params["bulletId"] = std::to_string(guestBulletId);
    params["galaxyId"] = std::to_string(guestGalaxyId);

    std::string galaxyLevels;
    std::string scores;
    for (const auto& [id, info] : guestScoreInfos) {
        // Galaxies beyond the guest's current one are not sent.
        if (!info || id > guestGalaxyId) continue;
        galaxyLevels += std::to_string(id) + ":" + std::to_string(info->currentLevel);
        // The galaxy equal to guestGalaxyId closes the list: when that is 3, galaxies 1 and 2 are
        // followed by a comma and 3 is not.
        if (id < guestGalaxyId) galaxyLevels += ",";
        if (info->currentLevel > 0) {
            if (id != 1) scores += ":";
            // Each galaxy gives its id, times and stars, cut to currentLevel entries. Galaxy 1 at
            // level 2 with times 40, 35 and stars 3, 2, followed by galaxy 2 at level 1 with 50
            // and 1, gives "1-40,35-3,2:2-50-1".
            scores += std::to_string(id) + "-" + joinFirst(info->bestTimes, info->currentLevel) + "-" +
                      joinFirst(info->numStars, info->currentLevel);
        }
    }
    params["galaxyLevels"] = galaxyLevels;
    params["scores"] = scores;
    params["craftLevels"] = itemLevelsText(guestOwnedCrafts, guestCraftLevels);
    params["bulletLevel"] = itemLevelsText(guestOwnedBullets, guestBulletLevels);
    return params;
}

// Makes the guest's progress the current player's, in memory only. The guest members must have
// been loaded before, and saveDataToCache is needed to store the result under the current name.
void UserInfo::syncGuestData() {
    firstLogin = guestFirstLogin;
    tutorialActive = guestFirstLogin;
    gold = guestGold;
    craftId = guestCraftId;
    bulletId = guestBulletId;
    galaxyId = guestGalaxyId;
    ownedCrafts = guestOwnedCrafts;
    ownedBullets = guestOwnedBullets;
    craftLevels = guestCraftLevels;
    bulletLevels = guestBulletLevels;
    scoreInfos.clear();
    // The map holds shared pointers, so both profiles refer to the same score objects until
    // clearGuestData empties the guest's map.
    scoreInfos = guestScoreInfos;
}

// Resets the guest both in memory and in the store, so anything worth keeping must be taken over
// by syncGuestData first. The keys are overwritten with starting values and not removed.
void UserInfo::clearGuestData() {
    guestFirstLogin = false;
    guestGold = NEW_PLAYER_GOLD;
    guestCraftId = 0;
    guestBulletId = 0;
    guestGalaxyId = 1;
    guestOwnedCrafts.clear();
    guestOwnedBullets.clear();
    guestCraftLevels.clear();
    guestBulletLevels.clear();
    guestScoreInfos.clear();

    const std::string guest = GUEST_NAME;
    // Stored as false, so the next guest load neither starts the tutorial nor gives the starting
    // gold; that gold is written directly below.
    store().setBoolForKey(profileKey(guest, "First_Login"), false);
    store().setIntegerForKey(profileKey(guest, "Gold"), NEW_PLAYER_GOLD);
    store().setIntegerForKey(profileKey(guest, "Current_Craft_Id"), 0);
    store().setIntegerForKey(profileKey(guest, "Current_Bullet_Id"), 0);
    store().setIntegerForKey(profileKey(guest, "Current_Galaxy"), 1);
    store().setStringForKey(profileKey(guest, "Crafts"), "");
    store().setStringForKey(profileKey(guest, "Bullets"), "");
    int craftCount = catalogueCount(CraftData::list.size());
    for (int i = 1; i <= craftCount; ++i)
        store().setIntegerForKey(profileKey(guest, "Craft", i), 1);
    int bulletCount = catalogueCount(BulletData::list.size());
    for (int i = 1; i <= bulletCount; ++i)
        store().setIntegerForKey(profileKey(guest, "Bullet", i), 1);
    int galaxyCount = catalogueCount(GalaxyData::galaxies.size());
    for (int g = 1; g <= galaxyCount; ++g) {
        // The same convention as in readScoreInfo: galaxy 1 is open at 0, the others are closed at
        // -1.
        store().setIntegerForKey(profileKey(guest, "Current_Level", g), g == 1 ? 0 : -1);
        store().setStringForKey(profileKey(guest, "Best_Time", g), TEN_ZEROS);
        store().setStringForKey(profileKey(guest, "Num_Stars", g), TEN_ZEROS);
    }
    // One flush for the whole reset, after the last key is set.
    flushData();
}

} // namespace kt_game_skyrift
