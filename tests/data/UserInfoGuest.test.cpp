// The guest's progress: its upload text for several progress states, taking
// it over into an account, and resetting the guest afterwards.
#include "data/UserInfo.h"

#include "DataFixture.h"

namespace kt_game_skyrift::testing {
namespace {

// The fixture's catalogues hold four crafts, three bullets and three galaxies, so ids from 1 to
// those counts are known and craft 5 or craft 9 is outside. The expected level maps and reset keys
// below depend on these counts.
class UserInfoGuestTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        fillCatalogues(4, 3, 3);
    }
    // Both accessors fetch the instance on every call, so they keep working after a test has
    // called resetInstanceForTesting(). A store reference held across that reset would not have
    // this property.
    UserInfo& user() { return *UserInfo::getInstance(); }
    e2d::UserDefault& store() { return e2d::UserDefault::getInstance(); }

    // Stores a guest galaxy record: its current level and the first times and stars.
    void storeGalaxy(int g, int currentLevel, const std::string& times, const std::string& stars) {
        // The lists are written as given, without padding or checking, so a case may store ten
        // entries or only the played ones, such as "35,40,52,".
        const std::string n = std::to_string(g);
        store().setIntegerForKey("Key_SR_Guest_Current_Level_" + n, currentLevel);
        store().setStringForKey("Key_SR_Guest_Best_Time_" + n, times);
        store().setStringForKey("Key_SR_Guest_Num_Stars_" + n, stars);
    }
};

// One stored guest state and the upload values it must give. Zero and nullptr leave a key out,
// which tests the default rather than a stored value. For the level maps, a missing id means a
// missing key: crafts "1,4," with only {1, 3} stored must give "1-3,4-1".
struct UploadCase {
    const char* name;
    int galaxyId;                                                         // Current_Galaxy, 0: no key
    std::vector<std::tuple<int, int, const char*, const char*>> galaxies; // id, level, times, stars
    const char* crafts;                                                   // nullptr: no key
    std::map<int, int> craftLevels;
    const char* bullets;
    std::map<int, int> bulletLevels;
    std::map<std::string, std::string> expected; // only the keys given are compared
};

TEST_F(UserInfoGuestTest, UploadTextFollowsTheProgress) {
    // A galaxy's scores read id-times-stars, cut to its current level: level 3 turns ten stored
    // times into "1-35,40,52-3,2,1". The colon belongs to a later galaxy that has cleared levels,
    // not to the one before it. So galaxy 1 at level 0 followed by galaxy 2 at level 2 gives a
    // leading colon, while galaxy 2 at level 0 leaves no trailing one. The galaxy levels still
    // list both.
    const UploadCase cases[] = {
        {"fresh install",
         0,
         {},
         nullptr,
         {},
         nullptr,
         {},
         {{"firstLogin", "1"},
          {"gold", "0"},
          {"craftId", "0"},
          {"bulletId", "0"},
          {"galaxyId", "1"},
          {"galaxyLevels", "1:0"},
          {"scores", ""},
          {"craftLevels", ""},
          {"bulletLevel", ""}}},
        {"three levels of galaxy 1",
         1,
         {{1, 3, "35,40,52,0,0,0,0,0,0,0,", "3,2,1,0,0,0,0,0,0,0,"}},
         "1,",
         {{1, 2}},
         "1,",
         {},
         {{"galaxyLevels", "1:3"},
          {"scores", "1-35,40,52-3,2,1"},
          {"craftLevels", "1-2"},
          {"bulletLevel", "1-1"}}},
        {"galaxy 1 done, one level of galaxy 2",
         2,
         {{1, 3, "35,40,52,", "3,2,1,"}, {2, 1, "60,0,0,0,0,0,0,0,0,0,", "2,0,0,0,0,0,0,0,0,0,"}},
         "1,4,",
         {{1, 3}},
         "3,1,",
         {{3, 2}, {1, 4}},
         {{"galaxyId", "2"},
          {"galaxyLevels", "1:3,2:1"},
          {"scores", "1-35,40,52-3,2,1:2-60-2"},
          {"craftLevels", "1-3,4-1"},
          {"bulletLevel", "3-2,1-4"}}},
        {"galaxies beyond the furthest are left out",
         2,
         {{1, 10, "1,2,3,4,5,6,7,8,9,10,", "1,1,1,1,1,1,1,1,1,1,"},
          {2, 0, "0,", "0,"},
          {3, 2, "70,80,", "1,1,"}},
         nullptr,
         {},
         nullptr,
         {},
         {{"galaxyLevels", "1:10,2:0"}, {"scores", "1-1,2,3,4,5,6,7,8,9,10-1,1,1,1,1,1,1,1,1,1"}}},
        {"nothing cleared in galaxy 1 but some in galaxy 2",
         2,
         {{1, 0, "0,", "0,"}, {2, 2, "61,62,", "2,3,"}},
         nullptr,
         {},
         nullptr,
         {},
         {{"galaxyLevels", "1:0,2:2"}, {"scores", ":2-61,62-2,3"}}},
        {"an owned craft outside the catalogue is sent at level 1",
         1,
         {},
         "9,2,",
         {{2, 5}},
         nullptr,
         {},
         {{"craftLevels", "9-1,2-5"}}},
    };
    for (const UploadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty store. The old file has to go before setFilePath() loads from
        // that path, or keys saved by an earlier case could come back and hide a default.
        e2d::UserDefault::resetInstanceForTesting();
        std::filesystem::remove(storePath());
        store().setFilePath(storePath());
        if (c.galaxyId) store().setIntegerForKey("Key_SR_Guest_Current_Galaxy", c.galaxyId);
        for (const auto& [g, level, times, stars] : c.galaxies)
            storeGalaxy(g, level, times, stars);
        // A null pointer skips the key altogether, which is a different state from a stored empty
        // list.
        if (c.crafts) store().setStringForKey("Key_SR_Guest_Crafts", c.crafts);
        if (c.bullets) store().setStringForKey("Key_SR_Guest_Bullets", c.bullets);
        for (const auto& [id, level] : c.craftLevels)
            store().setIntegerForKey("Key_SR_Guest_Craft_" + std::to_string(id), level);
        for (const auto& [id, level] : c.bulletLevels)
            store().setIntegerForKey("Key_SR_Guest_Bullet_" + std::to_string(id), level);

        // The size is checked before the loop because operator[] adds an empty string for a
        // missing key. Such a key would otherwise pass wherever "" is expected. The nine keys are
        // the ones listed in the first case.
        std::map<std::string, std::string> params = UserInfo::getInstance()->getGuestDataMap();
        EXPECT_EQ(params.size(), 9u);
        for (const auto& [key, value] : c.expected)
            EXPECT_EQ(params[key], value) << key;
    }
}

TEST_F(UserInfoGuestTest, UploadReadsTheGuestKeysNotTheCurrentProfile) {
    store().setBoolForKey("Key_SR_Guest_First_Login", false);
    store().setIntegerForKey("Key_SR_Guest_Gold", 420);
    store().setIntegerForKey("Key_SR_Guest_Current_Craft_Id", 2);
    store().setIntegerForKey("Key_SR_Guest_Current_Bullet_Id", 3);
    // An account is active here with values unlike the guest's: gold 9999 against 420, craft 4
    // against 2. A mix-up of the two blocks therefore shows in the result. The galaxy page starts
    // at 3 so that its return to 1 is visible.
    user().session = "S";
    user().userType = "google";
    user().gold = 9999;
    user().craftId = 4;
    AppConst::showingGalaxyId = 3;

    auto params = user().getGuestDataMap();
    EXPECT_EQ(AppConst::showingGalaxyId, 1) << "the map goes back to the first galaxy page";
    EXPECT_EQ(params["firstLogin"], "0");
    EXPECT_EQ(params["gold"], "420") << "no starter-gold rule for the guest block";
    EXPECT_EQ(params["craftId"], "2");
    EXPECT_EQ(params["bulletId"], "3");
    EXPECT_TRUE(logContains(
        "============= UserInfo::getGuestDataFromCache: key=Key_SR_Guest_First_Login, firstLogin=0"));
    EXPECT_EQ(user().gold, 9999) << "the current profile is untouched";
}

TEST_F(UserInfoGuestTest, SyncMakesTheGuestProgressTheAccounts) {
    store().setBoolForKey("Key_SR_Guest_First_Login", false);
    store().setIntegerForKey("Key_SR_Guest_Gold", 420);
    store().setIntegerForKey("Key_SR_Guest_Current_Galaxy", 2);
    store().setIntegerForKey("Key_SR_Guest_Current_Craft_Id", 4);
    store().setIntegerForKey("Key_SR_Guest_Current_Bullet_Id", 1);
    store().setStringForKey("Key_SR_Guest_Crafts", "4,");
    store().setStringForKey("Key_SR_Guest_Bullets", "1,");
    // Only craft 4 has a stored level. The other three catalogue crafts have to be filled in at
    // level 1, although the guest does not own them, which gives the four-entry map checked below.
    store().setIntegerForKey("Key_SR_Guest_Craft_4", 3);
    storeGalaxy(1, 10, "30,0,0,0,0,0,0,0,0,0,", "3,0,0,0,0,0,0,0,0,0,");
    storeGalaxy(2, 1, "55,0,0,0,0,0,0,0,0,0,", "1,0,0,0,0,0,0,0,0,0,");

    user().session = "S";
    user().userType = "facebook";
    // Set to true beforehand, so that the false checked later must come from the calls in between.
    user().tutorialActive = true;
    // The returned map is dropped on purpose. The call is made because it reads the guest keys
    // into the guest fields, which have to be filled before syncGuestData() hands them to the
    // account.
    user().getGuestDataMap();
    user().syncGuestData();

    EXPECT_FALSE(user().firstLogin);
    EXPECT_FALSE(user().tutorialActive);
    EXPECT_EQ(user().gold, 420);
    EXPECT_EQ(user().galaxyId, 2);
    EXPECT_EQ(user().craftId, 4);
    EXPECT_EQ(user().bulletId, 1);
    EXPECT_EQ(user().ownedCrafts, (std::vector<int>{4}));
    EXPECT_EQ(user().ownedBullets, (std::vector<int>{1}));
    EXPECT_EQ(user().craftLevels, (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}, {4, 3}}));
    // All three catalogue galaxies get a record, though only two were stored. This is an assertion
    // that stops the test, since at() below throws on a missing id.
    ASSERT_EQ(user().scoreInfos.size(), 3u);
    EXPECT_EQ(user().scoreInfos.at(1), user().guestScoreInfos.at(1)) << "the same records are shared";

    user().saveDataToCache();
    // Account and guest point at the same score records at this moment. Clearing may drop the
    // guest's references but must not reset the records in place, or the account's galaxy 1 would
    // fall from level 10 to 0.
    user().clearGuestData();

    // The records outlive the guest map that handed them over.
    EXPECT_TRUE(user().guestScoreInfos.empty());
    EXPECT_EQ(user().scoreInfos.at(1)->currentLevel, 10);
    EXPECT_EQ(user().scoreInfos.at(2)->bestTimes[0], 55);

    // Loading the file again proves that the account's values were flushed. They sit under a
    // prefix built from user type and session, here "Key_SR_facebook_S_", apart from the guest's
    // keys.
    e2d::UserDefault::resetInstanceForTesting();
    store().setFilePath(storePath());
    EXPECT_EQ(store().getIntegerForKey("Key_SR_facebook_S_Gold"), 420);
    EXPECT_EQ(store().getIntegerForKey("Key_SR_facebook_S_Current_Galaxy"), 2);
    EXPECT_EQ(store().getStringForKey("Key_SR_facebook_S_Crafts"), "4,");
    EXPECT_EQ(store().getIntegerForKey("Key_SR_facebook_S_Craft_4"), 3);
    EXPECT_EQ(store().getIntegerForKey("Key_SR_facebook_S_Current_Level_1"), 10);
    EXPECT_EQ(store().getStringForKey("Key_SR_facebook_S_Best_Time_2"), "55,0,0,0,0,0,0,0,0,0,");
}

TEST_F(UserInfoGuestTest, ClearResetsTheGuestBlockAndItsKeys) {
    store().setIntegerForKey("Key_SR_Guest_Gold", 420);
    store().setStringForKey("Key_SR_Guest_Crafts", "4,2,");
    store().setIntegerForKey("Key_SR_Guest_Craft_2", 5);
    store().setIntegerForKey("Key_SR_Guest_Bullet_3", 4);
    storeGalaxy(1, 10, "30,", "3,");
    storeGalaxy(3, 4, "30,", "3,");
    // Fills the guest fields first. Without this the checks for empty lists and maps could pass
    // simply because nothing had been loaded.
    user().getGuestDataFromCache();
    user().clearGuestData();

    // A cleared guest is not the same as a fresh install: the first-login flag is false and the
    // gold is 100, where an empty store uploads "1" and "0".
    EXPECT_FALSE(user().guestFirstLogin);
    EXPECT_EQ(user().guestGold, 100);
    EXPECT_EQ(user().guestCraftId + user().guestBulletId, 0);
    EXPECT_EQ(user().guestGalaxyId, 1);
    EXPECT_TRUE(user().guestOwnedCrafts.empty() && user().guestOwnedBullets.empty());
    EXPECT_TRUE(user().guestCraftLevels.empty() && user().guestBulletLevels.empty());
    EXPECT_TRUE(user().guestScoreInfos.empty());

    // Everything is on disk, not only in the store's memory.
    e2d::UserDefault::resetInstanceForTesting();
    store().setFilePath(storePath());
    // Numbers and flags are compared as the text the store returns for them. Galaxy 1 goes back to
    // level 0, the later ones to -1. The reset time and star lists end without a comma, unlike the
    // lists written by saveDataToCache(), so code reading these keys meets both forms.
    const std::map<std::string, std::string> keys = {
        {"Key_SR_Guest_First_Login", "false"},
        {"Key_SR_Guest_Gold", "100"},
        {"Key_SR_Guest_Current_Craft_Id", "0"},
        {"Key_SR_Guest_Current_Bullet_Id", "0"},
        {"Key_SR_Guest_Current_Galaxy", "1"},
        {"Key_SR_Guest_Crafts", ""},
        {"Key_SR_Guest_Bullets", ""},
        {"Key_SR_Guest_Craft_1", "1"},
        {"Key_SR_Guest_Craft_2", "1"},
        {"Key_SR_Guest_Craft_4", "1"},
        {"Key_SR_Guest_Bullet_3", "1"},
        {"Key_SR_Guest_Current_Level_1", "0"},
        {"Key_SR_Guest_Current_Level_2", "-1"},
        {"Key_SR_Guest_Current_Level_3", "-1"},
        {"Key_SR_Guest_Best_Time_1", "0,0,0,0,0,0,0,0,0,0"},
        {"Key_SR_Guest_Num_Stars_3", "0,0,0,0,0,0,0,0,0,0"},
    };
    for (const auto& [key, value] : keys) {
        // Presence is checked first because an absent key could read as an empty string too, and
        // the two owned lists are expected to be empty.
        ASSERT_TRUE(store().hasKey(key)) << key;
        EXPECT_EQ(store().getStringForKey(key), value) << key;
    }
    EXPECT_FALSE(store().hasKey("Key_SR_Guest_Craft_5")) << "only catalogue ids are reset";

    // The upload must also work from the reset keys. With the current galaxy back at 1, the -1
    // levels of galaxies 2 and 3 stay out of the text.
    auto params = user().getGuestDataMap();
    EXPECT_EQ(params["gold"], "100");
    EXPECT_EQ(params["firstLogin"], "0");
    EXPECT_EQ(params["galaxyLevels"], "1:0");
    EXPECT_EQ(params["scores"], "");
}

} // namespace
} // namespace kt_game_skyrift::testing
