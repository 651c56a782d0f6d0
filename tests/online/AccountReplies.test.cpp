// Login, user data and guest upload replies, as they arrive through the
// connection, and what they leave in the profile and the store.
#include "online/AccountReplies.h"

#include <gtest/gtest.h>

#include "data/AppConst.h"
#include "engine/io/UserDefault.h"
#include "online/OnlineFixture.h"

namespace kt_game_skyrift::testing {
namespace {

// Feeds canned JSON replies through real AppConnection calls and checks the event that is heard,
// the UserInfo singleton and the store file. Each exchange names a request, gives the reply body
// and makes the call; it returns the event, or null if none was heard, so the tests assert on that
// first. Accepted replies must replace the profile and save it. Replies that are refused or
// malformed must leave it as it was, so those tests put known values in place beforehand and
// compare them afterwards.
class AccountRepliesTest : public OnlineFixture {
protected:
    // Wraps the data in a reply with error 0, so a failure seen through this helper comes from the
    // data itself.
    const HeardEvent* userInfoReply(const std::string& data) {
        return exchange("rift_getuserinfo", R"({"error":0,"data":)" + data + "}",
                        [](AppConnection& c) { c.getUserInfo(); });
    }
    // Takes the whole body, unlike userInfoReply, so that a test can also send a refused login.
    const HeardEvent* loginReply(const std::string& body) {
        return exchange("login_social", body,
                        [](AppConnection& c) { c.login(TEST_ACCESS_TOKEN, "facebook"); });
    }
    // A complete user data object with `members` put last: a repeated key's
    // last value is the one jsoncpp keeps, so the given ones win.
    static std::string userData(const std::string& members) {
        // Has all the members a reply needs to be accepted, so the members a test adds are the
        // only thing that can make it fail.
        return R"({"firstLogin":false,"gold":0,"craftId":0,"bulletId":0,"galaxyId":1,"crafts":[],"bullets":[],)"
               R"("galaxyLevels":[],"scores":[])" +
               (members.empty() ? "" : "," + members) + "}";
    }
    // Looks the record up with find, because operator[] would create the very record whose absence
    // a test may be checking. The map owns the result, so look it up again after another reply.
    static const GalaxyScoreInfo* galaxy(int id) {
        auto it = UserInfo::getInstance()->scoreInfos.find(id);
        return it == UserInfo::getInstance()->scoreInfos.end() ? nullptr : it->second.get();
    }
};

TEST_F(AccountRepliesTest, LoginStoresTheIdentityAndLogsIn) {
    UserInfo& user = *UserInfo::getInstance();
    // Emptied first, so the values checked below can only come from the reply.
    user.session.clear();
    user.loggedIn = false;
    const HeardEvent* got = loginReply(
        R"({"error":0,"data":{"userid":"u1","username":"ann","avatar":"http://a/p.png","displayname":"Ann",)"
        R"("session":"s-new-1"}})");
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->code, 0);
    EXPECT_TRUE(user.loggedIn);
    EXPECT_EQ(user.userId, "u1");
    EXPECT_EQ(user.userName, "ann");
    EXPECT_EQ(user.avatar, "http://a/p.png");
    EXPECT_EQ(user.displayName, "Ann");
    EXPECT_EQ(user.session, "s-new-1");
    // Reads the file itself and not the store object, which would also show values that were never
    // written to disk.
    const std::string stored = readFile(storePath());
    EXPECT_NE(stored.find("s-new-1"), std::string::npos) << "saved and flushed";
    // The key contains the new session: the profile is saved under the identity that just logged
    // in, not under the one before.
    EXPECT_NE(stored.find("Key_SR_facebook_s-new-1_has_sound"), std::string::npos);
}

TEST_F(AccountRepliesTest, ALoginWithoutAUsableSessionIsAFailedLogin) {
    UserInfo& user = *UserInfo::getInstance();
    // The session is missing, empty or a number, or the data is not an object at all. Each reply
    // has error 0, so the data alone must make the login fail.
    for (const char* data : {R"({"userid":"u2"})", R"({"userid":"u2","session":""})",
                             R"({"userid":"u2","session":17})", R"("text")"}) {
        user.loggedIn = false;
        const HeardEvent* got = loginReply(std::string(R"({"error":0,"data":)") + data + "}");
        ASSERT_NE(got, nullptr) << data;
        EXPECT_TRUE(got->failed) << data;
        EXPECT_FALSE(user.loggedIn) << data;
        EXPECT_EQ(user.session, SESSION) << data;
        // Three of the cases carry a well-formed userid. It must not be stored either, so nothing
        // is written until the session has been found usable.
        EXPECT_NE(user.userId, "u2") << data;
    }
}

TEST_F(AccountRepliesTest, ARefusedLoginChangesNothing) {
    UserInfo& user = *UserInfo::getInstance();
    user.loggedIn = false;
    user.userId = "before";
    // The data would make a usable login; the error code alone has to keep it out.
    const HeardEvent* got =
        loginReply(R"({"error":7,"message":"bad token","data":{"userid":"u3","session":"x"}})");
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->code, 7);
    EXPECT_EQ(got->message, "bad token");
    EXPECT_FALSE(user.loggedIn);
    EXPECT_EQ(user.userId, "before");
    EXPECT_EQ(user.session, SESSION);
}

TEST_F(AccountRepliesTest, UserDataReplacesTheProgress) {
    UserInfo& user = *UserInfo::getInstance();
    // Craft 9 is not in the reply and must be gone afterwards: the lists are replaced, not merged.
    user.ownedCrafts = {9};
    user.craftLevels = {{9, 4}};
    ASSERT_NE(
        userInfoReply(R"({"firstLogin":true,"gold":250,"craftId":2,"bulletId":3,"galaxyId":2,)"
                      R"("crafts":[{"craftId":2,"level":3},{"craftId":2,"level":5},{"craftId":4}],)"
                      R"("bullets":[{"bulletId":3,"level":2}],)"
                      R"("galaxyLevels":[{"galaxyId":1,"level":10},{"galaxyId":2,"level":4},)"
                      R"({"galaxyId":0,"level":3},{"level":3}],)"
                      R"("scores":[{"scoreId":203,"bestTime":45,"star":2},{"scoreId":101,"bestTime":20}]})"),
        nullptr);
    EXPECT_TRUE(user.firstLogin);
    EXPECT_TRUE(user.tutorialActive);
    EXPECT_EQ(user.gold, 250);
    EXPECT_EQ(user.craftId, 2);
    EXPECT_EQ(user.bulletId, 3);
    EXPECT_EQ(user.galaxyId, 2);
    EXPECT_EQ(AppConst::showingGalaxyId, 2);
    EXPECT_EQ(user.ownedCrafts, (std::vector<int>{2, 2, 4})) << "duplicates stay in the owned list";
    // Craft 2 comes with level 3 and then 5 and keeps 3; craft 4 comes without a level and gets 1.
    EXPECT_EQ(user.craftLevels, (std::map<int, int>{{2, 3}, {4, 1}})) << "the first level of an id wins";
    EXPECT_EQ(user.ownedBullets, (std::vector<int>{3}));
    EXPECT_EQ(user.bulletLevels, (std::map<int, int>{{3, 2}}));
    // Of the four galaxy entries, one has id 0 and one has no id; only galaxies 1 and 2 get a
    // record.
    EXPECT_EQ(user.scoreInfos.size(), 2u) << "galaxy ids of 0 or below are skipped";
    ASSERT_NE(galaxy(2), nullptr);
    EXPECT_EQ(galaxy(2)->currentLevel, 4);
    // Score 203 is galaxy 2, level 3, and levels count from 1, so it lands at index 2. In the same
    // way score 101 is galaxy 1 at index 0.
    EXPECT_EQ(galaxy(2)->bestTimes[2], 45);
    EXPECT_EQ(galaxy(2)->numStars[2], 2);
    EXPECT_EQ(galaxy(1)->currentLevel, 10);
    EXPECT_EQ(galaxy(1)->bestTimes[0], 20);
    // The score for this level came without a star member, which counts as 0 stars.
    EXPECT_EQ(galaxy(1)->numStars[0], 0);
    EXPECT_NE(readFile(storePath()).find("Key_SR_facebook_sess-7f3a91_Gold"), std::string::npos)
        << "the profile is saved";
}

// A success that lacks a member it would write, or has one of the wrong kind,
// must not turn into gold 0 and empty lists saved over the progress.
TEST_F(AccountRepliesTest, UserDataWithMissingOrMistypedMembersIsAFailedCallAndChangesNothing) {
    UserInfo& user = *UserInfo::getInstance();
    user.gold = 40;
    user.galaxyId = 3;
    user.ownedCrafts = {2};
    // Saved now, so the file has known contents to compare with after the bad replies.
    user.saveDataToCache();
    const std::string storedBefore = readFile(storePath());
    // The first three lack several members or are not an object, the fourth lacks only gold, and
    // the fifth has gold as text. The last three are complete but hold a list, or an entry of one,
    // of the wrong kind.
    const std::string cases[] = {
        R"({})",
        R"({"galaxyLevels":[]})",
        R"("text")",
        R"({"firstLogin":false,"craftId":0,"bulletId":0,"galaxyId":1,"crafts":[],"bullets":[],)"
        R"("galaxyLevels":[],"scores":[]})",
        R"({"firstLogin":false,"gold":"12","craftId":0,"bulletId":0,"galaxyId":1,"crafts":[],"bullets":[],)"
        R"("galaxyLevels":[],"scores":[]})",
        userData(R"("crafts":"1,2")"),
        userData(R"("scores":[{"scoreId":"x"}])"),
        userData(R"("bullets":[3])"),
    };
    for (const std::string& data : cases) {
        const HeardEvent* got = userInfoReply(data);
        ASSERT_NE(got, nullptr) << data;
        EXPECT_TRUE(got->failed) << data;
        // The server reported error 0; the -1 is set on this side when the data cannot be used.
        EXPECT_EQ(got->code, -1) << data;
        EXPECT_EQ(user.gold, 40) << data;
        EXPECT_EQ(user.galaxyId, 3) << data;
        EXPECT_EQ(user.ownedCrafts, (std::vector<int>{2})) << data;
    }
    // Compares the whole file, so a single changed key would show.
    EXPECT_EQ(readFile(storePath()), storedBefore) << "nothing was saved";
    EXPECT_TRUE(logContains("is not usable"));
}

TEST_F(AccountRepliesTest, EmptyListsOfACompleteReplyStartTheFirstGalaxy) {
    UserInfo& user = *UserInfo::getInstance();
    user.gold = 40;
    // Lists that are present but empty are accepted, unlike missing ones, and so is gold 0: the
    // earlier 40 must be overwritten.
    ASSERT_NE(userInfoReply(userData("")), nullptr);
    EXPECT_EQ(user.gold, 0);
    EXPECT_TRUE(user.ownedCrafts.empty());
    // With no galaxy in the reply, a record for galaxy 1 at level 0 is still made.
    ASSERT_EQ(user.scoreInfos.size(), 1u);
    ASSERT_NE(galaxy(1), nullptr);
    EXPECT_EQ(galaxy(1)->currentLevel, 0);
}

// The server keeps its first-login flag until a guest's progress is uploaded;
// a tutorial this profile finished or skipped on the device stays finished.
TEST_F(AccountRepliesTest, TheTutorialRunsOnlyWhileTheServerAndTheDeviceBothSayFirstLogin) {
    const std::string key = std::string("Key_SR_facebook_") + SESSION + "_First_Login";
    // All six pairings of the server's flag with nothing, true or false in the store. Only a
    // stored false stops a tutorial the server asks for; a stored true cannot start one the server
    // does not.
    const struct {
        const char* serverFlag;
        int storedFlag; // -1: nothing stored for this profile yet
        bool tutorial;
    } cases[] = {{"true", -1, true},   {"true", 1, true},   {"true", 0, false},
                 {"false", -1, false}, {"false", 1, false}, {"false", 0, false}};
    UserInfo& user = *UserInfo::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.serverFlag) + " / stored " + std::to_string(c.storedFlag));
        e2d::UserDefault& store = e2d::UserDefault::getInstance();
        // The store keeps its values from one round to the next, so the key is removed before a
        // case that expects nothing stored.
        store.deleteValueForKey(key.c_str());
        if (c.storedFlag >= 0) store.setBoolForKey(key.c_str(), c.storedFlag == 1);
        // Starts from the opposite of the expected value, so a reply that leaves the flag
        // untouched fails the case.
        user.tutorialActive = !c.tutorial;
        ASSERT_NE(userInfoReply(userData(std::string(R"("firstLogin":)") + c.serverFlag)), nullptr);
        // This flag follows the server alone, even where the stored value keeps the tutorial off.
        EXPECT_EQ(user.firstLogin, std::string(c.serverFlag) == "true")
            << "the sync question reads the server's";
        EXPECT_EQ(user.tutorialActive, c.tutorial);
    }
}

// The score id packs galaxy * 100 + level; ids naming no level slot are skipped.
TEST_F(AccountRepliesTest, ScoresOutsideTheTenLevelsAreSkipped) {
    // 200 would be level 0 of galaxy 2, 311 level 11 of galaxy 3, 5 has galaxy 0 and -101 is
    // negative. Only 110 is kept: galaxy 1, level 10, the last slot at index 9.
    ASSERT_NE(userInfoReply(userData(R"("galaxyLevels":[{"galaxyId":1,"level":2}],"scores":[)"
                                     R"({"scoreId":200,"bestTime":9,"star":1},{"scoreId":311,"bestTime":9,"star":1},)"
                                     R"({"scoreId":5,"bestTime":9,"star":1},{"scoreId":-101,"bestTime":9,"star":1},)"
                                     R"({"scoreId":110,"bestTime":33,"star":3}])")),
              nullptr);
    const UserInfo& user = *UserInfo::getInstance();
    // The one record comes from galaxyLevels; galaxies 2 and 3 appear only in skipped scores and
    // must not get one.
    EXPECT_EQ(user.scoreInfos.size(), 1u) << "no record is made for a skipped score";
    EXPECT_EQ(galaxy(1)->bestTimes[9], 33);
    EXPECT_EQ(galaxy(1)->numStars[9], 3);
    EXPECT_TRUE(logContains("score id 311 names no level"));
}

TEST_F(AccountRepliesTest, AFailedUserDataReplyLeavesTheProfileAlone) {
    UserInfo& user = *UserInfo::getInstance();
    user.gold = 55;
    user.ownedCrafts = {1};
    // Calls exchange directly, since userInfoReply can only send error 0. The gold of 1 in the
    // body must be ignored.
    const HeardEvent* got = exchange("rift_getuserinfo", R"({"error":2,"data":{"gold":1}})",
                                     [](AppConnection& c) { c.getUserInfo(); });
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->code, 2);
    EXPECT_EQ(user.gold, 55);
    EXPECT_EQ(user.ownedCrafts, (std::vector<int>{1}));
}

TEST_F(AccountRepliesTest, ASuccessfulSyncMakesTheGuestProgressTheAccountsAndResetsTheGuest) {
    UserInfo& user = *UserInfo::getInstance();
    // The upload reads the guest block from the store.
    e2d::UserDefault& store = e2d::UserDefault::getInstance();
    store.setIntegerForKey("Key_SR_Guest_Gold", 480);
    // The list is stored with a comma after the last id too; it must read as 1 and 3, without a
    // third, empty entry.
    store.setStringForKey("Key_SR_Guest_Crafts", "1,3,");
    ASSERT_NE(exchange("rift_syncData", R"({"error":0})", [](AppConnection& c) { c.syncData(); }), nullptr);
    EXPECT_EQ(user.gold, 480);
    EXPECT_EQ(user.ownedCrafts, (std::vector<int>{1, 3}));
    // The guest goes back to the starting gold of a new player, which is not the same as clearing
    // it, while the first-login flag stays off.
    EXPECT_EQ(user.guestGold, UserInfo::NEW_PLAYER_GOLD);
    EXPECT_TRUE(user.guestOwnedCrafts.empty());
    EXPECT_FALSE(user.guestFirstLogin);

    // A new guest value that differs from 480, so a refused sync that was applied all the same
    // would show up as 9.
    store.setIntegerForKey("Key_SR_Guest_Gold", 9);
    ASSERT_NE(exchange("rift_syncData", R"({"error":4})", [](AppConnection& c) { c.syncData(); }), nullptr);
    EXPECT_EQ(user.gold, 480) << "a refused sync changes nothing";
}

} // namespace
} // namespace kt_game_skyrift::testing
