// The player's profile: identity, gold, owned and equipped items with their
// levels, progress per galaxy, the sound switches, and a separate copy of the
// guest's progress that is uploaded once when a guest logs in.
//
// Everything lives in the engine's key-value store under "Key_SR_" keys whose
// names and value formats are the saved games of real players: they must not
// change. The session and the access token are secrets and are never logged
// (the profile name carries the session, so it is not logged either).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/GalaxyScoreInfo.h"

namespace kt_game_skyrift {

class UserInfo {
public:
    using ScoreMap = std::map<int, std::shared_ptr<GalaxyScoreInfo>>;
    static constexpr const char* GUEST_NAME = "Guest";
    static constexpr int NEW_PLAYER_GOLD = 100;

    static UserInfo* getInstance();

    UserInfo(const UserInfo&) = delete;
    UserInfo& operator=(const UserInfo&) = delete;

    // Loading
    void getDataFromCache();
    void getGuestDataFromCache();

    // Saving; the flag asks for a flush of the store after writing.
    void saveUserInfo(bool flush);
    void saveGold(bool flush);
    // Writes `firstLogin`; false once the tutorial was finished or skipped.
    void saveFirstLogin(bool flush);
    // The first-login flag of the account's user data. The server keeps it set
    // until a guest's progress is uploaded, so the tutorial runs only while this
    // profile's own flag in the store is set too: a tutorial finished or skipped
    // on this device stays finished when the next start-up asks the server.
    void takeServerFirstLogin(bool serverFirstLogin);
    void updateGold(int delta);
    void saveCraftSelected(bool flush);
    void saveBulletSelected(bool flush);
    void saveCurrentGalaxy(bool flush);
    void saveOwnedCrafts(bool flush);
    void saveOwnedBullets(bool flush);
    void saveCraftLevel(bool flush);
    void saveBulletLevel(bool flush);
    void saveScoreInfo(bool flush);
    void saveSoundMusicConfig(bool flush);
    void getSoundAndMusicConfig();
    void saveDataToCache();
    // False (with a log line) when the store could not be written; every save
    // with a flush reports through here.
    bool flushData();
    // False from a failed flush until the next one that succeeds: what changed
    // since is in memory only, and the next start will not see it.
    bool lastFlushSucceeded() const { return lastFlushSucceeded_; }
    // Told once each time saving starts to fail (not again at every failed
    // flush of the same streak), so the game can tell the player. The profile
    // knows nothing of screens; the application installs this.
    using SaveFailureListener = void (*)();
    static void setSaveFailureListener(SaveFailureListener listener);
    void logout();

    // Item levels: an item without a level (or below 1) is at level 1, and
    // that level is recorded for it.
    int levelOfCraft(int id);
    int levelOfBullet(int id);
    void upgradeLevelOfCraft(int id);
    void upgradeLevelOfBullet(int id);

    // Keeps the faster time (0 counts as none yet) and the larger star count.
    void updateBestTimeAndStar(int galaxyId, int level, int time, int stars);

    // The guest's progress as the upload call's text fields.
    std::map<std::string, std::string> getGuestDataMap();
    void syncGuestData();
    void clearGuestData();

    // "Guest" when nobody is logged in, else userType + "_" + session.
    const std::string& _getName();
    // A heap copy of a C string; the caller owns it (delete[]).
    static char* ff(const char* text);

    // A store key as the log may show it: a logged-in profile's keys are
    // "Key_SR_<type>_<session>_<item>", and the session is replaced by
    // "<session>"; other keys are shown as they are.
    static std::string loggableKey(const std::string& key);

    // The list format of the store: "3,1," (each number followed by a comma).
    static std::string formatList(const std::vector<int>& values);
    // Splits at commas and converts each piece like atoi; a trailing empty piece is ignored.
    static std::vector<int> parseList(const std::string& text);

    std::string userId;
    std::string userName;
    std::string displayName;
    std::string avatar;
    // Empty means nobody is logged in.
    std::string session;
    // "facebook", "google" or "yappa".
    std::string userType;
    // Held in memory only: the token of the last social login.
    std::string accessToken;
    bool firstLogin = true;
    bool tutorialActive = false;
    int gold = 0;
    int craftId = 0;
    int bulletId = 0;
    int galaxyId = 1;
    std::vector<int> ownedCrafts;
    std::vector<int> ownedBullets;
    std::map<int, int> craftLevels;
    std::map<int, int> bulletLevels;
    ScoreMap scoreInfos;
    bool loggedIn = false;
    std::string name = GUEST_NAME;

    bool guestFirstLogin = true;
    int guestGold = 0;
    int guestCraftId = 0;
    int guestBulletId = 0;
    int guestGalaxyId = 1;
    ScoreMap guestScoreInfos;
    std::vector<int> guestOwnedCrafts;
    std::vector<int> guestOwnedBullets;
    std::map<int, int> guestCraftLevels;
    std::map<int, int> guestBulletLevels;

private:
    bool lastFlushSucceeded_ = true;
    UserInfo() = default;

    // The progress a profile name holds in the store, shared by the current
    // profile and the guest block.
    struct Progress {
        bool firstLogin = true;
        int gold = 0;
        int craftId = 0;
        int bulletId = 0;
        int galaxyId = 1;
        ScoreMap scoreInfos;
        std::vector<int> ownedCrafts;
        std::vector<int> ownedBullets;
        std::map<int, int> craftLevels;
        std::map<int, int> bulletLevels;
    };
    static Progress readProgress(const std::string& profileName);
    static std::shared_ptr<GalaxyScoreInfo> readScoreInfo(const std::string& profileName, int galaxyId);
    void saveLevels(const char* item, const std::map<int, int>& levels, bool flush);
};

} // namespace kt_game_skyrift
