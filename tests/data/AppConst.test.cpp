// Picture names built from ids and levels, the server's score key, and the
// message texts as the player reads them.
#include "data/AppConst.h"

#include <gtest/gtest.h>

#include "data/UserInfo.h"

namespace kt_game_skyrift {
namespace {

// The craft picture depends on id and level, the bullet picture on the id alone: levels 4 and 5 of
// id 2 share bullet_icon_2.png. Numbers are written without padding, as 12 and 10 show.
TEST(AppConstTest, IconNames) {
    const struct {
        int id, level;
        const char* craft;
        const char* bullet;
    } cases[] = {
        {1, 1, "craft_icon_1_1.png", "bullet_icon_1.png"},
        {2, 4, "craft_icon_2_4.png", "bullet_icon_2.png"},
        {2, 5, "craft_icon_2_5.png", "bullet_icon_2.png"},
        {12, 10, "craft_icon_12_10.png", "bullet_icon_12.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.craft);
        EXPECT_EQ(AppConst::getCraftIconTextureName(c.id, c.level), c.craft);
        EXPECT_EQ(AppConst::getBulletIconTextureName(c.id, c.level), c.bullet);
    }
}

// UserInfo is one shared instance, so the test copies both level maps first and puts them back at
// the end. Otherwise its levels would leak into later tests.
TEST(AppConstTest, IconsAtTheProfilesLevel) {
    UserInfo& user = *UserInfo::getInstance();
    const auto savedCrafts = user.craftLevels;
    const auto savedBullets = user.bulletLevels;
    // Maps an id to its level: craft 2 is at level 4, and craft 6 is left out on purpose.
    user.craftLevels = {{2, 4}};
    user.bulletLevels = {{3, 5}};
    EXPECT_EQ(AppConst::craftImageByLevel(2), "craft_icon_2_4.png");
    EXPECT_EQ(AppConst::craftImageByLevel(6), "craft_icon_6_1.png") << "no level yet reads as level 1";
    // Asking for the picture also stores level 1 for craft 6 in the profile; at() would throw if
    // the lookup had left the map alone.
    EXPECT_EQ(user.craftLevels.at(6), 1);
    // Level 5 does not show in the name, as bullet pictures carry only the id.
    EXPECT_EQ(AppConst::bulletImageByLevel(3), "bullet_icon_3.png");
    user.craftLevels = savedCrafts;
    user.bulletLevels = savedBullets;
}

// Galaxy 12, level 3 gives 12 * 100 + 3 = 1203. With levels up to 10, ids of different galaxies
// cannot meet: galaxy 1 ends at 110 and galaxy 2 starts at 201.
TEST(AppConstTest, ScoreIdIsGalaxyTimesHundredPlusLevel) {
    const struct {
        int galaxy, level, id;
    } cases[] = {{1, 1, 101}, {1, 10, 110}, {2, 7, 207}, {3, 10, 310}, {12, 3, 1203}};
    for (const auto& c : cases)
        EXPECT_EQ(AppConst::getScoreID(c.galaxy, c.level), c.id);
}

// Reads static members directly, so it holds only while nothing run earlier in the same process
// has changed one of them.
TEST(AppConstTest, StartValuesOfTheNumbersAndFlags) {
    EXPECT_EQ(AppConst::MAX_LEVEL_OF_GALAXY, 10);
    EXPECT_EQ(AppConst::BONUS_RATE, (std::vector<float>{0.0f, 0.2f, 0.3f}));
    EXPECT_FALSE(AppConst::IS_COMPLETE_ALL_LEVELS);
    EXPECT_TRUE(AppConst::showInvite);
    EXPECT_FALSE(AppConst::isGetWheelFortune);
    EXPECT_FALSE(AppConst::isGetDailyGift);
    EXPECT_EQ(AppConst::tutorStep + AppConst::tutorNextStep, 0);
}

// The texts are written out here, not taken from the table: a test that
// compares a box with the constant itself passes whatever the constant says.
TEST(AppConstTest, MessageTextsAreTheOnesThePlayerReads) {
    // The constant's name is carried along just to label a failure. Spelling and line breaks are
    // part of the comparison, so rewording a message means changing its expected text here too.
    const struct {
        const char* constant;
        const char* text;
        const char* expected;
    } cases[] = {
        {"MESS_COMMING_SOON", AppConst::MESS_COMMING_SOON, "Comming soon !"},
        {"MESS_NOT_LOGIN_DAIDLYGIFT", AppConst::MESS_NOT_LOGIN_DAIDLYGIFT,
         "You need login to receive\nyour daily gift !"},
        {"MESS_NOT_RECEIVE_DAIDLYGIFT", AppConst::MESS_NOT_RECEIVE_DAIDLYGIFT,
         "Check the next time to receive\nyour daily gift !"},
        {"MESS_QUIT", AppConst::MESS_QUIT, "Do you want to quit ?"},
        {"MESS_SYNC_SUCC", AppConst::MESS_SYNC_SUCC, "Sync data successfully !"},
        {"MESS_NOT_ENOUGH_MONEY", AppConst::MESS_NOT_ENOUGH_MONEY, "Not enough money !"},
        {"MESS_LOGIN_FAILED", AppConst::MESS_LOGIN_FAILED, "Login failed !"},
        {"MESS_SYNC_DATA", AppConst::MESS_SYNC_DATA,
         "Do you want to synchronize data\nfrom this device to server ?"},
        {"MESS_LOST_CONNECTION", AppConst::MESS_LOST_CONNECTION, "Lost connection !\nCheck your internet!"},
        {"MESS_UNDEFINED_ERROR", AppConst::MESS_UNDEFINED_ERROR, "Opps, something happens !\nRetry later"},
        {"MESS_LOGIN_TO_SPIN", AppConst::MESS_LOGIN_TO_SPIN, "LOGIN TO SPIN!"},
    };
    for (const auto& c : cases) {
        // EXPECT_STREQ compares the characters; EXPECT_EQ on these two pointers would compare
        // addresses.
        EXPECT_STREQ(c.text, c.expected) << c.constant;
    }
}

} // namespace
} // namespace kt_game_skyrift
