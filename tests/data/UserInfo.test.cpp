// The current profile against the store: a fresh install, stored values and
// their defaults, the list format, item levels, best times and stars.
#include "data/UserInfo.h"

#include <climits>

#include "DataFixture.h"

namespace kt_game_skyrift::testing {
namespace {

// Moves the profile singleton to and from the store and compares both sides. Tests usually plant
// keys or fields, call a load, save or update method, and then read the fields or a reopened
// store. The key prefix comes from the profile name, which follows the user type and session, so
// the same call touches different keys for a guest and an account. The sizes of the catalogues
// decide which levels and galaxies a load creates, so SetUp fills them before any test runs.
class UserInfoTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        // Comes after the base SetUp, which empties the catalogues. The three crafts, two bullets
        // and three galaxies explain the map sizes expected below.
        fillCatalogues(3, 2, 3);
    }
    UserInfo& user() { return *UserInfo::getInstance(); }
    e2d::UserDefault& store() { return e2d::UserDefault::getInstance(); }
    // The store as a restarted game would see it: only what reached the file.
    e2d::UserDefault& reopenedStore() {
        // Each later call of store() also gets the new instance, since it asks for the singleton
        // anew.
        e2d::UserDefault::resetInstanceForTesting();
        e2d::UserDefault::getInstance().setFilePath(storePath());
        return e2d::UserDefault::getInstance();
    }
};

TEST_F(UserInfoTest, FreshInstallIsAGuestWithStarterGold) {
    // Start from values a fresh install does not have, so the load has to set them itself.
    AppConst::showingGalaxyId = 3;
    AppConst::hasSound = AppConst::hasMusic = false;
    user().getDataFromCache();

    EXPECT_EQ(user().name, "Guest");
    EXPECT_FALSE(user().loggedIn);
    EXPECT_TRUE(user().firstLogin);
    EXPECT_TRUE(user().tutorialActive);
    EXPECT_EQ(user().gold, 100);
    EXPECT_EQ(user().galaxyId, 1);
    EXPECT_EQ(user().craftId, 0);
    EXPECT_EQ(user().bulletId, 0);
    EXPECT_TRUE(user().ownedCrafts.empty() && user().ownedBullets.empty());
    // Each catalogue id gets level 1 although nothing is owned yet.
    EXPECT_EQ(user().craftLevels, (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}}));
    EXPECT_EQ(user().bulletLevels, (std::map<int, int>{{1, 1}, {2, 1}}));
    EXPECT_EQ(AppConst::showingGalaxyId, 1);
    EXPECT_TRUE(AppConst::hasSound);
    EXPECT_TRUE(AppConst::hasMusic);

    ASSERT_EQ(user().scoreInfos.size(), 3u);
    // Galaxy 1 starts open at level 0; -1 marks the other galaxies as locked.
    const int expectedLevel[] = {0, -1, -1};
    for (int g = 1; g <= 3; ++g) {
        SCOPED_TRACE(g);
        const GalaxyScoreInfo& info = *user().scoreInfos.at(g);
        EXPECT_EQ(info.galaxyId, g);
        EXPECT_EQ(info.currentLevel, expectedLevel[g - 1]);
        // A galaxy has ten level slots, and 0 means no time or stars yet.
        EXPECT_EQ(info.bestTimes, std::vector<int>(10, 0));
        EXPECT_EQ(info.numStars, std::vector<int>(10, 0));
    }
    // The starter gold is flushed at once, so it survives a crash right after launch.
    EXPECT_EQ(reopenedStore().getIntegerForKey("Key_SR_Guest_Gold", -1), 100);
}

TEST_F(UserInfoTest, StoredValuesAreReadUnderTheProfileName) {
    store().setStringForKey("Key_SR_Session", "S3ss");
    store().setStringForKey("Key_SR_User_Type", "google");
    store().setStringForKey("Key_SR_UserID", "u42");
    store().setStringForKey("Key_SR_DisplayName", "Ann");
    // User type and session make up the profile name "google_S3ss", which stands between "Key_SR_"
    // and the item in each of the profile's keys.
    const std::string p = "Key_SR_google_S3ss_";
    store().setBoolForKey(p + "First_Login", false);
    store().setIntegerForKey(p + "Gold", 340);
    store().setBoolForKey(p + "has_sound", false);
    store().setIntegerForKey(p + "Current_Galaxy", 2);
    store().setIntegerForKey(p + "Current_Craft_Id", 3);
    store().setIntegerForKey(p + "Current_Bullet_Id", 2);
    // The order of the stored list is kept: 3 comes before 1 in ownedCrafts as well.
    store().setStringForKey(p + "Crafts", "3,1,");
    store().setStringForKey(p + "Bullets", "2,");
    store().setIntegerForKey(p + "Craft_3", 4);
    store().setIntegerForKey(p + "Bullet_2", 2);
    store().setIntegerForKey(p + "Current_Level_1", 10);
    store().setIntegerForKey(p + "Current_Level_2", 1);
    store().setStringForKey(p + "Best_Time_2", "61,0,0,0,0,0,0,0,0,0,");
    store().setStringForKey(p + "Num_Stars_2", "2,0,0,0,0,0,0,0,0,0,");
    // The guest's own progress must not leak into the account's.
    store().setIntegerForKey("Key_SR_Guest_Gold", 5);

    user().getDataFromCache();
    EXPECT_EQ(user()._getName(), "google_S3ss");
    EXPECT_TRUE(user().loggedIn);
    EXPECT_EQ(user().userId, "u42");
    EXPECT_EQ(user().displayName, "Ann");
    EXPECT_FALSE(user().firstLogin);
    EXPECT_FALSE(user().tutorialActive);
    EXPECT_EQ(user().gold, 340);
    EXPECT_FALSE(AppConst::hasSound);
    // No key was stored for music, so it defaults to on while sound is off.
    EXPECT_TRUE(AppConst::hasMusic);
    EXPECT_EQ(user().galaxyId, 2);
    EXPECT_EQ(user().craftId, 3);
    EXPECT_EQ(user().bulletId, 2);
    EXPECT_EQ(user().ownedCrafts, (std::vector<int>{3, 1}));
    EXPECT_EQ(user().ownedBullets, (std::vector<int>{2}));
    // Only craft 3 has a stored level; crafts 1 and 2 are in the catalogue and fall back to 1.
    EXPECT_EQ(user().craftLevels, (std::map<int, int>{{1, 1}, {2, 1}, {3, 4}}));
    EXPECT_EQ(user().bulletLevels, (std::map<int, int>{{1, 1}, {2, 2}}));
    EXPECT_EQ(user().scoreInfos.at(1)->currentLevel, 10);
    EXPECT_EQ(user().scoreInfos.at(2)->currentLevel, 1);
    EXPECT_EQ(user().scoreInfos.at(2)->bestTimes[0], 61);
    EXPECT_EQ(user().scoreInfos.at(2)->numStars[0], 2);
    // Galaxy 3 has no stored level, so it stays locked.
    EXPECT_EQ(user().scoreInfos.at(3)->currentLevel, -1);
}

// Loading a profile sets the tutorial flag from that profile alone: a new
// player's running tutorial does not follow a logout to a returning profile.
TEST_F(UserInfoTest, TheTutorialFlagBelongsToTheProfileLoaded) {
    // The rows pair both running states with each stored flag. The result depends on the stored
    // flag alone, and a missing one counts as a first login.
    const struct {
        bool runningBefore;
        int storedFlag; // -1: nothing stored for the profile
        bool tutorial;
    } cases[] = {{true, 0, false},  {true, 1, true},  {true, -1, true},
                 {false, 0, false}, {false, 1, true}, {false, -1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.runningBefore) + " / stored " + std::to_string(c.storedFlag));
        // The store keeps its keys between rows, so the key is deleted to make the -1 rows truly
        // empty.
        store().deleteValueForKey("Key_SR_Guest_First_Login");
        if (c.storedFlag >= 0) store().setBoolForKey("Key_SR_Guest_First_Login", c.storedFlag == 1);
        user().tutorialActive = c.runningBefore;
        user().getDataFromCache();
        EXPECT_EQ(user().firstLogin, c.storedFlag != 0);
        EXPECT_EQ(user().tutorialActive, c.tutorial);
    }
}

// Galaxy 1 is raised from -1 to 0 on loading, while galaxy 2 may stay at -1. Stored values from 0
// up are taken as they are for both.
TEST_F(UserInfoTest, FirstGalaxyIsNeverLocked) {
    const struct {
        const char* name;
        int stored; // INT32_MIN: no key
        int galaxy1, galaxy2;
    } cases[] = {
        {"no keys", INT32_MIN, 0, -1},
        {"stored -1", -1, 0, -1},
        {"stored 0", 0, 0, 0},
        {"stored 4", 4, 4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both galaxies get the same stored value, so a difference in the result comes from the
        // galaxy alone.
        for (const char* key : {"Key_SR_Guest_Current_Level_1", "Key_SR_Guest_Current_Level_2"}) {
            if (c.stored == INT32_MIN) {
                store().deleteValueForKey(key);
            } else {
                store().setIntegerForKey(key, c.stored);
            }
        }
        user().getDataFromCache();
        EXPECT_EQ(user().scoreInfos.at(1)->currentLevel, c.galaxy1);
        EXPECT_EQ(user().scoreInfos.at(2)->currentLevel, c.galaxy2);
    }
}

TEST_F(UserInfoTest, StoredListsKeepTheirFormat) {
    // A piece that is not a number reads as 0 instead of being skipped, so "3,x,1," gives 3, 0, 1
    // and the empty first piece of ",4," gives a 0 as well. The final comma is optional when
    // reading.
    const struct {
        const char* stored;
        std::vector<int> read;
    } reads[] = {
        {"", {}},        {"2,5,", {2, 5}},    {"2,5", {2, 5}}, {"3,x,1,", {3, 0, 1}},
        {",4,", {0, 4}}, {"-2,07,", {-2, 7}},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(r.stored);
        store().setStringForKey("Key_SR_Guest_Crafts", r.stored);
        user().getDataFromCache();
        EXPECT_EQ(user().ownedCrafts, r.read);
    }

    // Writing puts a comma after each id, and an empty list becomes an empty text.
    const struct {
        std::vector<int> owned;
        const char* written;
    } writes[] = {{{}, ""}, {{3}, "3,"}, {{3, 1}, "3,1,"}, {{12, -1, 0}, "12,-1,0,"}};
    for (const auto& w : writes) {
        SCOPED_TRACE(w.written);
        user().ownedCrafts = w.owned;
        user().ownedBullets = w.owned;
        // Saved without a flush; the flush asked for on the next line must carry this value to the
        // file too.
        user().saveOwnedCrafts(false);
        user().saveOwnedBullets(true);
        // The default "?" tells a missing key from a stored empty list.
        EXPECT_EQ(reopenedStore().getStringForKey("Key_SR_Guest_Crafts", "?"), w.written);
        EXPECT_EQ(store().getStringForKey("Key_SR_Guest_Bullets", "?"), w.written);
    }
}

// A save writes all galaxies, each under its own number: galaxy 3 was not touched, yet its -1 is
// in the file.
TEST_F(UserInfoTest, ScoreInfoIsWrittenPerGalaxy) {
    user().getDataFromCache();
    user().scoreInfos.at(1)->currentLevel = 2;
    user().scoreInfos.at(1)->bestTimes[0] = 35;
    user().scoreInfos.at(1)->bestTimes[1] = 40;
    user().scoreInfos.at(1)->numStars[0] = 3;
    user().saveScoreInfo(true);
    e2d::UserDefault& saved = reopenedStore();
    // 99 is a value no galaxy holds here, so a key that was not written cannot pass.
    EXPECT_EQ(saved.getIntegerForKey("Key_SR_Guest_Current_Level_1", 99), 2);
    EXPECT_EQ(saved.getStringForKey("Key_SR_Guest_Best_Time_1"), "35,40,0,0,0,0,0,0,0,0,");
    EXPECT_EQ(saved.getStringForKey("Key_SR_Guest_Num_Stars_1"), "3,0,0,0,0,0,0,0,0,0,");
    EXPECT_EQ(saved.getIntegerForKey("Key_SR_Guest_Current_Level_3", 99), -1);
    EXPECT_TRUE(logContains("======== UserInfo::save score:: gid=1, curlv=2 :: besttime=35"));
}

TEST_F(UserInfoTest, ItemLevelsDefaultToOne) {
    user().getDataFromCache();
    // Zero and negative levels are not valid and must come back as 1.
    user().craftLevels[2] = 0;
    user().craftLevels[3] = -4;
    user().bulletLevels[1] = 3;
    const struct {
        bool craft;
        int id;
        int level;
    } cases[] = {{true, 1, 1}, {true, 2, 1}, {true, 3, 1}, {true, 9, 1}, {false, 1, 3}, {false, 7, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.craft ? user().levelOfCraft(c.id) : user().levelOfBullet(c.id), c.level);
        // Asking also stores the answer: at() would throw if an unknown id such as 9 had not been
        // recorded, and a level of -4 must now be 1 in the map.
        EXPECT_EQ((c.craft ? user().craftLevels : user().bulletLevels).at(c.id), c.level);
    }
    EXPECT_EQ(user().bulletLevels, (std::map<int, int>{{1, 3}, {2, 1}, {7, 1}}))
        << "asking for bullet 7 records level 1 for bullet 7 only";
}

// No separate save is called, so what the reopened store holds was flushed by the upgrades
// themselves.
TEST_F(UserInfoTest, UpgradesAreStoredAtOnce) {
    user().getDataFromCache();
    user().upgradeLevelOfCraft(2);
    // Two steps take craft 2 from level 1 to 3.
    user().upgradeLevelOfCraft(2);
    // Bullet 5 is outside the catalogue and has no level yet; it counts as 1 and becomes 2.
    user().upgradeLevelOfBullet(5);
    EXPECT_EQ(user().craftLevels.at(2), 3);
    EXPECT_EQ(user().bulletLevels.at(5), 2);
    e2d::UserDefault& saved = reopenedStore();
    EXPECT_EQ(saved.getIntegerForKey("Key_SR_Guest_Craft_2"), 3);
    // Craft 1 was not upgraded, and its level must still be 1 in the file.
    EXPECT_EQ(saved.getIntegerForKey("Key_SR_Guest_Craft_1"), 1);
    EXPECT_EQ(saved.getIntegerForKey("Key_SR_Guest_Bullet_5"), 2);
    EXPECT_TRUE(logContains("-------- UserInfo::saveCraftLevel: 3"));
    EXPECT_TRUE(logContains("-------- SAVE CRAFT LEVEL : 2 - 3"));
}

// Adding 1 to INT_MAX would overflow a signed int, which is undefined, so the level has to stay
// put and the refusal is logged.
TEST_F(UserInfoTest, AnUpgradeOfALevelAtTheTopOfIntKeepsIt) {
    store().setIntegerForKey("Key_SR_Guest_Craft_1", INT_MAX);
    store().setIntegerForKey("Key_SR_Guest_Bullet_2", INT_MAX);
    user().getDataFromCache();
    user().upgradeLevelOfCraft(1);
    user().upgradeLevelOfBullet(2);
    EXPECT_EQ(user().levelOfCraft(1), INT_MAX);
    EXPECT_EQ(user().levelOfBullet(2), INT_MAX);
    // The stored value must not be replaced by a wrapped or reset level either.
    EXPECT_EQ(reopenedStore().getIntegerForKey("Key_SR_Guest_Craft_1"), INT_MAX);
    EXPECT_TRUE(logContains("craft 1 is at the highest level"));
    EXPECT_TRUE(logContains("bullet 2 is at the highest level"));
}

// A profile key carries the session between the user type and the item, and only that part is
// replaced. A session may contain underscores itself, so "a_b" must vanish whole and not just up
// to its first underscore. When the ending is no known item, everything after the user type is
// hidden. Guest keys and general keys have no session and stay as they are.
TEST_F(UserInfoTest, LoggableKeysHideTheSessionOfAProfile) {
    const struct {
        const char* key;
        const char* logged;
    } cases[] = {
        {"Key_SR_yappa_s3cr3t_Gold", "Key_SR_yappa_<session>_Gold"},
        {"Key_SR_google_s3cr3t_Best_Time_2", "Key_SR_google_<session>_Best_Time_2"},
        {"Key_SR_facebook_a_b_Current_Craft_Id", "Key_SR_facebook_<session>_Current_Craft_Id"},
        {"Key_SR_yappa_x_Gold_Gold", "Key_SR_yappa_<session>_Gold"}, // a session that looks like an item
        {"Key_SR_yappa_s3cr3t_Craft_12", "Key_SR_yappa_<session>_Craft_12"},
        {"Key_SR_yappa_s3cr3t_unknown", "Key_SR_yappa_<session>"},
        {"Key_SR_Guest_Gold", "Key_SR_Guest_Gold"},
        {"Key_SR_Session", "Key_SR_Session"},
        {"Key_SR_User_Type", "Key_SR_User_Type"},
        {"Sound", "Sound"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UserInfo::loggableKey(c.key), c.logged) << c.key;
}

// Time and stars are judged separately, so one finish can improve either without the other. Lower
// times are better, except that a stored 0 means none yet.
TEST_F(UserInfoTest, BestTimeKeepsTheFastestAndStarsNeverDrop) {
    user().getDataFromCache();
    // The steps build on one another: each row starts from the best values the row before it left.
    const struct {
        int time, stars;
        int bestAfter, starsAfter;
    } steps[] = {
        {50, 1, 50, 1}, // nothing stored yet: any time is taken
        {60, 3, 50, 3}, // slower time kept out, more stars taken
        {40, 2, 40, 3}, // faster time taken, fewer stars ignored
        {40, 0, 40, 3}, {39, 3, 39, 3},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.time);
        user().updateBestTimeAndStar(1, 4, s.time, s.stars);
        // Level 4 is kept in slot 3, as levels count from 1.
        EXPECT_EQ(user().scoreInfos.at(1)->bestTimes[3], s.bestAfter);
        EXPECT_EQ(user().scoreInfos.at(1)->numStars[3], s.starsAfter);
    }
    EXPECT_TRUE(logContains("------- Galaxy Score Info::best time = 39"));
    // Works on a copy: with slot 3 taken out, the nine remaining times must still be 0.
    std::vector<int> others = user().scoreInfos.at(1)->bestTimes;
    others.erase(others.begin() + 3);
    EXPECT_EQ(others, std::vector<int>(9, 0)) << "only level 4's slot changes";
}

TEST_F(UserInfoTest, BestTimeForAnUnknownGalaxyOrLevelIsIgnored) {
    user().getDataFromCache();
    // Levels run from 1 to 10, so 0 and 11 lie just outside on either side; galaxies 0 and 9 do
    // not exist.
    for (auto [galaxy, level] : {std::pair{9, 1}, {1, 0}, {1, 11}, {0, 1}}) {
        SCOPED_TRACE(galaxy * 100 + level);
        user().updateBestTimeAndStar(galaxy, level, 30, 3);
        // An unknown galaxy must not be added to the map by the lookup.
        EXPECT_EQ(user().scoreInfos.size(), 3u);
        for (const auto& [id, info] : user().scoreInfos)
            EXPECT_EQ(info->bestTimes, std::vector<int>(10, 0));
    }
}

TEST_F(UserInfoTest, GoldChangesAreFlushedWithoutALowerBound) {
    user().getDataFromCache();
    // The starter gold of 100 less 130 gives -30. It is neither stopped at 0 nor refused, so a
    // caller that must not go into debt has to check first.
    user().updateGold(-130);
    EXPECT_EQ(user().gold, -30);
    EXPECT_EQ(reopenedStore().getIntegerForKey("Key_SR_Guest_Gold"), -30);
}

// The session decides: without one the profile is the guest, whatever the user type says. With
// one, the name is type, underscore and session, even when the type is empty.
TEST_F(UserInfoTest, ProfileNameFollowsTheSession) {
    const struct {
        const char* type;
        const char* session;
        const char* name;
    } cases[] = {{"", "", "Guest"},
                 {"google", "", "Guest"},
                 {"google", "S", "google_S"},
                 {"facebook", "abc", "facebook_abc"},
                 {"", "abc", "_abc"}};
    for (const auto& c : cases) {
        user().userType = c.type;
        user().session = c.session;
        EXPECT_EQ(user()._getName(), c.name);
        // The call also stores its result in the name field, so the two must agree afterwards.
        EXPECT_EQ(user().name, c.name);
    }
}

// The name field still says guest here, since only type and session were set. The save has to work
// out the current name itself, or the switches would land under the guest's keys.
TEST_F(UserInfoTest, SoundSwitchesBelongToTheProfile) {
    user().session = "S";
    user().userType = "yappa";
    AppConst::hasSound = false;
    AppConst::hasMusic = true;
    user().saveSoundMusicConfig(true);
    // Each default is the opposite of the expected value, so a missing key fails the check.
    EXPECT_FALSE(reopenedStore().getBoolForKey("Key_SR_yappa_S_has_sound", true));
    EXPECT_TRUE(store().getBoolForKey("Key_SR_yappa_S_has_music", false));
    EXPECT_FALSE(store().hasKey("Key_SR_Guest_has_sound"));
}

TEST_F(UserInfoTest, LogoutForgetsTheIdentityAndKeepsTheSwitchesUnderGuest) {
    user().userId = "u1";
    user().userName = "ann";
    user().displayName = "Ann";
    user().avatar = "http://a/p.png";
    user().userType = "facebook";
    user().session = "S";
    user().loggedIn = true;
    // Written to the file first, so that logout has a stored identity to clear.
    user().saveUserInfo(true);
    // Switched off just before logout, so the guest's key can only get this value from the logout.
    AppConst::hasMusic = false;
    user().logout();

    EXPECT_FALSE(user().loggedIn);
    EXPECT_EQ(user()._getName(), "Guest");
    e2d::UserDefault& saved = reopenedStore();
    for (const char* key : {"Key_SR_UserID", "Key_SR_UserName", "Key_SR_DisplayName", "Key_SR_Avatar",
                            "Key_SR_User_Type", "Key_SR_Session"}) {
        // The keys stay in the store with empty text; a deleted key would return "?".
        EXPECT_EQ(saved.getStringForKey(key, "?"), "") << key;
    }
    EXPECT_FALSE(saved.getBoolForKey("Key_SR_Guest_has_music", true));
}

// Changes fields of every saved kind after a load, then saves once. Reading from the reopened
// store shows that saveDataToCache flushes without being asked.
TEST_F(UserInfoTest, SaveDataToCacheWritesTheWholeProgress) {
    user().getDataFromCache();
    user().gold = 250;
    user().craftId = 2;
    user().bulletId = 1;
    user().galaxyId = 2;
    user().ownedCrafts = {2};
    user().ownedBullets = {1, 2};
    user().craftLevels[2] = 3;
    user().bulletLevels[2] = 2;
    // Galaxy 2 is locked at -1 after the load, so a stored 0 can only come from this change.
    user().scoreInfos.at(2)->currentLevel = 0;
    user().saveDataToCache();

    e2d::UserDefault& saved = reopenedStore();
    EXPECT_EQ(saved.getIntegerForKey("Key_SR_Guest_Gold"), 250);
    EXPECT_EQ(saved.getIntegerForKey("Key_SR_Guest_Current_Craft_Id"), 2);
    EXPECT_EQ(saved.getIntegerForKey("Key_SR_Guest_Current_Bullet_Id"), 1);
    EXPECT_EQ(saved.getIntegerForKey("Key_SR_Guest_Current_Galaxy"), 2);
    EXPECT_EQ(saved.getStringForKey("Key_SR_Guest_Crafts"), "2,");
    EXPECT_EQ(saved.getStringForKey("Key_SR_Guest_Bullets"), "1,2,");
    EXPECT_EQ(saved.getIntegerForKey("Key_SR_Guest_Craft_2"), 3);
    EXPECT_EQ(saved.getIntegerForKey("Key_SR_Guest_Bullet_2"), 2);
    EXPECT_EQ(saved.getIntegerForKey("Key_SR_Guest_Current_Level_2", 99), 0);
}

TEST_F(UserInfoTest, CopiesOfCStringsAreOwnedByTheCaller) {
    char* copy = UserInfo::ff("google");
    EXPECT_STREQ(copy, "google");
    // Both results are arrays the caller has to release with delete[], the empty one included.
    delete[] copy;
    char* empty = UserInfo::ff(nullptr);
    EXPECT_STREQ(empty, "");
    delete[] empty;
}

} // namespace
} // namespace kt_game_skyrift::testing
