// The thirteen methods against a real server: each answers with the members
// the client reads, and the server, not the client, decides the outcome.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <iterator>

#include "server/ServerFixture.h"
#include "server/api/ErrorCode.h"
#include "server/rules/GameContent.h"
#include "server/rules/ScoreJudge.h"

#include <httplib.h>

namespace skyrift::test {
namespace {

// The fixture gives a test its own server and database, so the tests below can count on a new
// player and an empty news list without cleaning up after one another.
class GameApiCalls : public ServerFixture {};

// Tests load the catalogues from here to work out the prices, star times and boss strength they
// expect, so most expectations follow the data files instead of fixed numbers.
const std::string CONTENT = std::string(SKYRIFT_ASSETS_DIR) + "/data";

// Builds the parameters that name one item. Type 1 is a craft and type 2 a bullet type; type 3 is
// used below as one the server must refuse. Values are text because Params maps strings to
// strings.
Params item(int type, int id) {
    return {{"itemType", std::to_string(type)}, {"itemId", std::to_string(id)}};
}

// The current time in whole seconds as text, for the send_time of score and sync calls that go to
// the server without a clock offset.
std::string now() {
    return std::to_string(std::time(nullptr));
}

// A player who owns and flies craft 1 and bullet type 1.
GameClient equippedPlayer(GameApiCalls& test, const std::string& name) {
    // Buying has to come before equipping, since an item the player does not own cannot be
    // equipped. The checks are EXPECT and not ASSERT because ASSERT needs a function that returns
    // void. Both purchases cost gold, so tests that check gold later read the balance after this
    // call and don't assume 100.
    GameClient player = test.loggedIn(name);
    for (int type : {1, 2}) {
        EXPECT_EQ(errorOf(player.call("rift_buyitem", item(type, 1))), 0);
        EXPECT_EQ(errorOf(player.call("rift_equipitem", item(type, 1))), 0);
    }
    return player;
}

// Checks the login reply first, then reads the new account back through the session that login
// stored in the client, and last logs in again to see what identifies a player: platform and name
// together.
TEST_P(GameApiCalls, LoginCreatesAnAccountWithTheStartingProgress) {
    GameClient player = client();
    Json::Value login = player.login("facebook", "ann");
    ASSERT_EQ(errorOf(login), 0) << login.toStyledString();
    const Json::Value& data = login["data"];
    EXPECT_EQ(data["displayname"].asString(), "ann");
    EXPECT_EQ(data["avatar"].asString(), server->identityUrl() + "avatar/facebook/ann.png");
    EXPECT_GE(data["session"].asString().size(), 32u);
    EXPECT_FALSE(data["userid"].asString().empty());
    EXPECT_GT(login["server_time"].asInt64(), 0);

    Json::Value info = player.call("rift_getuserinfo");
    ASSERT_EQ(errorOf(info), 0);
    // The 100 gold of a new account is the base the other tests count from, as in 100 - price or
    // 100 + won.
    EXPECT_EQ(info["data"]["gold"].asInt(), 100);
    EXPECT_TRUE(info["data"]["firstLogin"].asBool());
    EXPECT_EQ(info["data"]["galaxyId"].asInt(), 1);
    ASSERT_EQ(info["data"]["galaxyLevels"].size(), 1u);
    EXPECT_EQ(info["data"]["galaxyLevels"][0]["galaxyId"].asInt(), 1);
    // The level here is the highest one cleared, so 0 means that nothing is won yet and level 1 is
    // the one open. Winning level 1 turns it into 1.
    EXPECT_EQ(info["data"]["galaxyLevels"][0]["level"].asInt(), 0);

    // A second login of the same player reaches the same account with a new session.
    GameClient again = client();
    Json::Value second = again.login("facebook", "ann");
    EXPECT_EQ(second["data"]["userid"], data["userid"]);
    EXPECT_NE(again.session, player.session);
    // The same name on another platform is another player.
    EXPECT_NE(client().login("google", "ann")["data"]["userid"], data["userid"]);
}

// Walks one player through the ways a token can be refused. The small login lambda sends the raw
// login call instead of GameClient::login, so the platform and the token can be mismatched on
// purpose.
TEST_P(GameApiCalls, IdentityTokensAreSingleUseAndBoundToTheirPlatform) {
    GameClient player = client();
    std::string token = player.identityToken("yappa", "bo");
    ASSERT_FALSE(token.empty());
    auto login = [&](const std::string& platform, const std::string& t) {
        return errorOf(player.call({{"method", "login_social"}, {"account", platform}, {"access_token", t}}));
    };
    EXPECT_NE(login("google", token), 0) << "a yappa token must not log in a google player";
    // A new token is fetched so that the next check does not depend on whether the refused google
    // try has used up the first one.
    std::string fresh = player.identityToken("yappa", "bo");
    EXPECT_EQ(login("yappa", fresh), 0);
    EXPECT_NE(login("yappa", fresh), 0) << "a token is good for one login";
    EXPECT_NE(login("yappa", "made-up"), 0);
    EXPECT_NE(login("myspace", player.identityToken("yappa", "bo")), 0);
    // No token is handed out for an unknown platform, an empty name or a name with a slash. The
    // name becomes a part of the avatar path, where a slash would split it in two.
    EXPECT_TRUE(player.identityToken("myspace", "bo").empty());
    EXPECT_TRUE(player.identityToken("google", "").empty());
    EXPECT_TRUE(player.identityToken("google", "a/b").empty());
}

// Compares the shop's lists with the same records loaded directly from the data files, then buys
// one craft and follows the gold.
TEST_P(GameApiCalls, ShopPricesComeFromTheCatalogues) {
    auto content = server::GameContent::load(CONTENT);
    ASSERT_TRUE(content);
    GameClient player = loggedIn("cy");
    Json::Value shop = player.call("rift_getshopitem");
    ASSERT_EQ(errorOf(shop), 0);
    EXPECT_EQ(shop["data"]["crafts"], content->craftRecords());
    EXPECT_EQ(shop["data"]["bullets"], content->bulletRecords());
    ASSERT_GT(shop["data"]["crafts"].size(), 0u);

    const int price = content->item(1, 1)->price;
    Json::Value bought = player.call("rift_buyitem", item(1, 1));
    ASSERT_EQ(errorOf(bought), 0) << bought.toStyledString();
    EXPECT_TRUE(bought["data"]["result"].asBool());
    EXPECT_EQ(bought["data"]["item"]["itemType"].asInt(), 1);
    EXPECT_EQ(bought["data"]["item"]["itemId"].asInt(), 1);
    // The reply carries the balance after the purchase, not the price: a craft costing 30 would
    // give 70.
    EXPECT_EQ(bought["data"]["item"]["gold"].asInt(), 100 - price);

    // Three refusals follow: an item already owned, an id that is not in the catalogue and an
    // unknown type. The balance read at the end shows that one purchase was charged and the
    // refused ones cost nothing.
    Json::Value twice = player.call("rift_buyitem", item(1, 1));
    EXPECT_NE(errorOf(twice), 0);
    EXPECT_FALSE(twice["data"]["result"].asBool()) << "buying an owned item is refused";
    EXPECT_NE(errorOf(player.call("rift_buyitem", item(1, 999))), 0);
    EXPECT_NE(errorOf(player.call("rift_buyitem", item(3, 1))), 0);
    EXPECT_EQ(player.call("rift_getuserinfo")["data"]["gold"].asInt(), 100 - price);
}

// Tries both calls before the purchase to show that ownership is checked, then buys the bullet
// type and repeats them.
TEST_P(GameApiCalls, EquipAndUpgradeNeedOwnershipAndGold) {
    auto content = server::GameContent::load(CONTENT);
    ASSERT_TRUE(content);
    GameClient player = loggedIn("di");
    EXPECT_NE(errorOf(player.call("rift_equipitem", item(2, 1))), 0) << "not owned yet";
    EXPECT_NE(errorOf(player.call("rift_upgradeitem", item(2, 1))), 0) << "not owned yet";
    ASSERT_EQ(errorOf(player.call("rift_buyitem", item(2, 1))), 0);
    Json::Value equipped = player.call("rift_equipitem", item(2, 1));
    EXPECT_EQ(errorOf(equipped), 0);
    EXPECT_EQ(equipped["data"]["item"]["itemId"].asInt(), 1);
    EXPECT_EQ(player.call("rift_getuserinfo")["data"]["bulletId"].asInt(), 1);

    // What is left after the purchase and the price of the first upgrade, from level 1 to 2,
    // decide which branch below applies. With a price of 40 and an upgrade at 50, 60 gold is
    // enough and 10 remain; with a price of 70, the 30 left are too few and must stay untouched.
    const int gold = 100 - content->item(2, 1)->price;
    const int cost = content->item(2, 1)->upgPrice[0];
    Json::Value upgraded = player.call("rift_upgradeitem", item(2, 1));
    if (gold >= cost) {
        ASSERT_EQ(errorOf(upgraded), 0) << upgraded.toStyledString();
        EXPECT_EQ(upgraded["data"]["item"]["level"].asInt(), 2);
        EXPECT_EQ(upgraded["data"]["item"]["gold"].asInt(), gold - cost);
    } else {
        EXPECT_NE(errorOf(upgraded), 0) << "an upgrade the gold does not cover is refused";
        EXPECT_FALSE(upgraded["data"]["result"].asBool());
        EXPECT_EQ(player.call("rift_getuserinfo")["data"]["gold"].asInt(), gold);
    }
}

// Takes the first gift on the real day and then moves time by starting further servers on the same
// database with their clocks set ahead, so no test has to wait for midnight.
TEST_P(GameApiCalls, DailyGiftIsTakenOncePerServerDayAndCountsTheStreak) {
    GameClient player = loggedIn("ed");
    Json::Value list = player.call("rift_getdailygift");
    ASSERT_EQ(errorOf(list), 0);
    EXPECT_EQ(list["data"]["numDays"].asInt(), 0);
    EXPECT_FALSE(list["data"]["received"].asBool());
    ASSERT_GE(list["data"]["gifts"].size(), 2u);
    // Gift ids start at 1 while the list starts at 0, so the gift for day n sits at index n - 1.
    EXPECT_EQ(list["data"]["gifts"][0]["id"].asInt(), 1);
    const int firstGold = list["data"]["gifts"][0]["num"].asInt();

    Json::Value taken = player.call("rift_recievedailygift");
    ASSERT_EQ(errorOf(taken), 0);
    EXPECT_EQ(taken["data"]["id"].asInt(), 1);
    EXPECT_NE(errorOf(player.call("rift_recievedailygift")), 0) << "a second gift on the same day";
    EXPECT_EQ(player.call("rift_getuserinfo")["data"]["gold"].asInt(), 100 + firstGold)
        << "one gift, not two";
    Json::Value after = player.call("rift_getdailygift");
    EXPECT_EQ(after["data"]["numDays"].asInt(), 1);
    EXPECT_TRUE(after["data"]["received"].asBool());

    // The next server day continues the streak; a day missed starts it again.
    auto tomorrow = startSibling(24 * 3600);
    // The session of the first server is reused: it is stored in the shared database, so the
    // sibling accepts it without a new login.
    GameClient nextDay(tomorrow->port());
    nextDay.session = player.session;
    EXPECT_FALSE(nextDay.call("rift_getdailygift")["data"]["received"].asBool());
    EXPECT_EQ(nextDay.call("rift_recievedailygift")["data"]["id"].asInt(), 2);
    // The offset counts from the real time, not from the other sibling. The last gift was taken on
    // day 1 and this server lives on day 4, so days 2 and 3 were missed, the streak reads 0 and
    // the next gift is number 1 again.
    auto later = startSibling(4 * 24 * 3600);
    GameClient afterGap(later->port());
    afterGap.session = player.session;
    EXPECT_EQ(afterGap.call("rift_getdailygift")["data"]["numDays"].asInt(), 0);
    EXPECT_EQ(afterGap.call("rift_recievedailygift")["data"]["id"].asInt(), 1);
}

// Spins once, checks that the prize reached the balance, and then spins again at once to see the
// refusal.
TEST_P(GameApiCalls, WheelSpinsOnlyWhenItsTimeHasCome) {
    GameClient player = loggedIn("fi");
    Json::Value wheel = player.call("rift_getwheelfortunegift");
    ASSERT_EQ(errorOf(wheel), 0);
    ASSERT_GT(wheel["data"]["gifts"].size(), 0u);
    // For a new player the next spin is not in the future, so the first spin below must be
    // accepted.
    EXPECT_LE(wheel["data"]["next_time"].asInt64(), wheel["server_time"].asInt64());

    Json::Value spin = player.call("rift_receivewheelfortunegift");
    ASSERT_EQ(errorOf(spin), 0) << spin.toStyledString();
    // The prize is a position counted from 1, so prize 3 is gifts[2]. The two range checks stop
    // the test before a wrong number is used as an index.
    const int prize = spin["data"]["gift"].asInt();
    ASSERT_GE(prize, 1);
    ASSERT_LE(prize, static_cast<int>(wheel["data"]["gifts"].size()));
    const int won = wheel["data"]["gifts"][prize - 1]["num"].asInt();
    EXPECT_GT(spin["data"]["next_time"].asInt64(), spin["server_time"].asInt64());
    EXPECT_EQ(player.call("rift_getuserinfo")["data"]["gold"].asInt(), 100 + won);

    Json::Value early = player.call("rift_receivewheelfortunegift");
    EXPECT_NE(errorOf(early), 0) << "a spin before its time";
    EXPECT_EQ(player.call("rift_getuserinfo")["data"]["gold"].asInt(), 100 + won);
    // A refused spin must not push the waiting time further: next_time is still the one the
    // accepted spin returned.
    EXPECT_EQ(player.call("rift_getwheelfortunegift")["data"]["next_time"], spin["data"]["next_time"]);
}

// The news item is added by a second process while the server is running, so this also shows that
// the server picks up new rows without a restart.
TEST_P(GameApiCalls, NewsAddedByTheOperatorReachThePlayers) {
    GameClient player = loggedIn("gu");
    EXPECT_EQ(player.call("rift_getnews")["data"]["news"].size(), 0u);
    // The single quotes keep the shell from interpreting characters of the database address such
    // as ? or &. Output is thrown away, so a failure shows only in the exit status checked below.
    std::string command = std::string(SKYRIFT_SERVER_BINARY) + " --db '" + databaseUrl +
                          "' news add 'Double gold weekend' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    Json::Value news = player.call("rift_getnews");
    ASSERT_EQ(news["data"]["news"].size(), 1u);
    EXPECT_EQ(news["data"]["news"][0]["message"].asString(), "Double gold weekend");
    EXPECT_GT(news["data"]["news"][0]["id"].asInt(), 0);
    EXPECT_GT(news["data"]["news"][0]["time"].asInt64(), 0);
}

// Starts with scores that must be refused, then sends one that must be accepted and compares it
// with the judge's own verdict, and ends with a slower replay of the same level.
TEST_P(GameApiCalls, ScoresAreJudgedByTheServer) {
    auto content = server::GameContent::load(CONTENT);
    ASSERT_TRUE(content);
    const server::LevelStats* level = content->level(1, 1);
    ASSERT_TRUE(level);
    // The shortest clear time the server should believe, worked out for the craft and bullet type
    // that equippedPlayer puts on and for the hit points of this level's boss.
    const int floor = server::ScoreJudge::fastestClearSeconds(*content->item(1, 1), 1, *content->item(2, 1),
                                                              1, content->bossHP(level->bossId));
    ASSERT_GT(floor, 0);
    GameClient player = equippedPlayer(*this, "ha");
    const int goldBefore = player.call("rift_getuserinfo")["data"]["gold"].asInt();
    auto score = [&](int galaxy, int lv, int time) {
        return player.call("rift_sendscore", {{"galaxyId", std::to_string(galaxy)},
                                              {"levelId", std::to_string(lv)},
                                              {"time", std::to_string(time)},
                                              {"send_time", now()}});
    };
    // One second under the limit is enough for a refusal. These three calls come before the first
    // win, because level 2 would be open after it; the gold and score count checked later show
    // that they left nothing behind.
    EXPECT_EQ(errorOf(score(1, 1, floor - 1)), server::SCORE_TOO_FAST);
    EXPECT_EQ(errorOf(score(1, 2, 500)), server::LEVEL_LOCKED) << "level 2 before level 1";
    EXPECT_EQ(errorOf(score(9, 1, 500)), server::UNKNOWN_LEVEL);

    // Aims 3 seconds under the second star time but never below the limit. With a star time of 60
    // and a limit of 40 it is 57; with a limit of 70 it is 70.
    const int honest = std::max(floor, level->timeStar[1] - 3);
    Json::Value won = score(1, 1, honest);
    ASSERT_EQ(errorOf(won), 0) << won.toStyledString();
    // The expected stars and bonus come from the server's own ScoreJudge, so this test checks that
    // the verdict is returned and paid out, not that the star rule itself is right.
    server::ScoreVerdict expected = server::ScoreJudge::judge(*level, honest);
    const Json::Value& s = won["data"]["score"];
    EXPECT_TRUE(won["data"]["result"].asBool());
    EXPECT_EQ(s["time"].asInt(), honest);
    EXPECT_EQ(s["gold"].asInt(), level->gold);
    EXPECT_EQ(s["star"].asInt(), expected.stars);
    EXPECT_EQ(s["bonus"].asInt(), expected.bonus);

    Json::Value info = player.call("rift_getuserinfo")["data"];
    EXPECT_EQ(info["gold"].asInt(), goldBefore + level->gold + expected.bonus);
    EXPECT_EQ(info["galaxyLevels"][0]["level"].asInt(), 1) << "level 2 is open now";
    ASSERT_EQ(info["scores"].size(), 1u);
    // 101 stands for galaxy 1, level 1; level 2 of the same galaxy is 102, as the guest progress
    // test shows.
    EXPECT_EQ(info["scores"][0]["scoreId"].asInt(), 101);
    EXPECT_EQ(info["scores"][0]["bestTime"].asInt(), honest);
    // A slower replay, flown in server time of its own, keeps the best time and stars.
    const long later = honest + 60;
    // This server's clock is honest + 60 seconds ahead while the replay claims honest + 40, so the
    // flight fits into the time since the first win. With 57 that is a flight of 97 seconds in a
    // gap of 117.
    auto afterReplay = startSibling(later);
    GameClient replaying(afterReplay->port());
    replaying.session = player.session;
    // send_time is moved by the same offset as the clock of the server that receives it, so the
    // two agree.
    Json::Value replay = replaying.call("rift_sendscore", {{"galaxyId", "1"},
                                                           {"levelId", "1"},
                                                           {"time", std::to_string(honest + 40)},
                                                           {"send_time", std::to_string(std::time(nullptr) + later)}});
    ASSERT_EQ(errorOf(replay), 0) << replay.toStyledString();
    // Read through the first server again, which works because both processes share one database.
    info = player.call("rift_getuserinfo")["data"];
    EXPECT_EQ(info["scores"][0]["bestTime"].asInt(), honest);
    EXPECT_EQ(info["scores"][0]["star"].asInt(), expected.stars);
}

// Puts the player just before the level that opens galaxy 2 by uploading progress, instead of
// winning the earlier levels one by one, and then wins that level and an old one.
TEST_P(GameApiCalls, WinningTheUnlockLevelOpensTheNextGalaxyForGood) {
    auto content = server::GameContent::load(CONTENT);
    ASSERT_TRUE(content);
    const int unlock = content->unlockLevel(1);
    GameClient player = loggedIn("ky");
    // galaxyLevels reads as galaxy:highest level cleared. If the unlock level were 10, this would
    // upload 1:9, which leaves level 10 as the next one open. The 1-1 pairs are an item id and its
    // level.
    Params upload = {{"firstLogin", "0"},    {"gold", "0"},
                     {"craftId", "1"},       {"bulletId", "1"},
                     {"galaxyId", "1"},      {"galaxyLevels", "1:" + std::to_string(unlock - 1)},
                     {"scores", ""},         {"craftLevels", "1-1"},
                     {"bulletLevel", "1-1"}, {"send_time", now()}};
    ASSERT_EQ(errorOf(player.call("rift_syncData", upload)), 0);
    // Each win is flown in server time of its own: a process whose clock is that much later.
    std::vector<std::unique_ptr<LocalServer>> later;
    // Sends a win of 900 seconds. The size of the vector counts the wins so far, so the first goes
    // out with offset 0 and the second with 1000, which leaves more than 900 seconds between them.
    // The vector also keeps the started servers alive until the test ends.
    auto win = [&](int lv) {
        const long offset = 1000L * static_cast<long>(later.size());
        // A copy is used so that changing the port leaves the player itself on the first server;
        // the copy brings the session along.
        GameClient flying = player;
        if (offset > 0) flying.port = later.emplace_back(startSibling(offset))->port();
        // The first win needs no server of its own, but an empty entry is still added. Without it
        // the size would stay 0 and the second win would get offset 0 too.
        if (offset == 0) later.emplace_back();
        return errorOf(flying.call("rift_sendscore", {{"galaxyId", "1"},
                                                      {"levelId", std::to_string(lv)},
                                                      {"time", "900"},
                                                      {"send_time", std::to_string(std::time(nullptr) + offset)}}));
    };
    ASSERT_EQ(win(unlock), 0);
    Json::Value info = player.call("rift_getuserinfo")["data"];
    EXPECT_EQ(info["galaxyId"].asInt(), 2);
    ASSERT_EQ(info["galaxyLevels"].size(), 2u);
    // The win is recorded in galaxy 1 and galaxy 2 appears beside it with nothing cleared yet.
    EXPECT_EQ(info["galaxyLevels"][0]["level"].asInt(), unlock);
    EXPECT_EQ(info["galaxyLevels"][1]["galaxyId"].asInt(), 2);
    EXPECT_EQ(info["galaxyLevels"][1]["level"].asInt(), 0);
    // Replaying an earlier level afterwards leaves the galaxy where it is.
    ASSERT_EQ(win(1), 0);
    EXPECT_EQ(player.call("rift_getuserinfo")["data"]["galaxyId"].asInt(), 2);
}

// Signs the request once and posts the same bytes twice, so session, send_time and signature are
// identical both times.
TEST_P(GameApiCalls, AnAcceptedScoreCannotBeReplayed) {
    GameClient player = equippedPlayer(*this, "io");
    // signedBody signs just the parameters it is given, so the method and the session that call
    // would add have to be listed here.
    std::string body = player.signedBody({{"method", "rift_sendscore"},
                                          {"session", player.session},
                                          {"galaxyId", "1"},
                                          {"levelId", "1"},
                                          {"time", "200"},
                                          {"send_time", now()}});
    ASSERT_EQ(errorOf(player.post(body)), 0);
    // Taken after the accepted score, so the comparison below covers the second post alone.
    const std::string before = snapshot();
    EXPECT_EQ(errorOf(player.post(body)), server::REPLAYED_REQUEST);
    EXPECT_EQ(snapshot(), before);
}

// Uploads the progress of a guest into a new account, reads it back piece by piece, and then tries
// to upload once more.
TEST_P(GameApiCalls, GuestProgressBecomesANewAccountsOnce) {
    GameClient player = loggedIn("jo");
    // The scores text holds the galaxy, then the best times and then the stars, in level order. In
    // 1-35,40,52-3,2,1 the second level of galaxy 1 has 40 seconds and 2 stars, which is what
    // score 102 must show below. craftLevels 1-2 is craft 1 at level 2.
    Params upload = {{"firstLogin", "0"},
                     {"gold", "340"},
                     {"craftId", "1"},
                     {"bulletId", "1"},
                     {"galaxyId", "1"},
                     {"galaxyLevels", "1:3"},
                     {"scores", "1-35,40,52-3,2,1"},
                     {"craftLevels", "1-2"},
                     {"bulletLevel", "1-1"},
                     {"send_time", now()}};
    Json::Value synced = player.call("rift_syncData", upload);
    ASSERT_EQ(errorOf(synced), 0) << synced.toStyledString();
    Json::Value info = player.call("rift_getuserinfo")["data"];
    // The uploaded gold replaces the starting 100 and is not added to it; a sum would be 440.
    EXPECT_EQ(info["gold"].asInt(), 340);
    EXPECT_FALSE(info["firstLogin"].asBool());
    EXPECT_EQ(info["craftId"].asInt(), 1);
    ASSERT_EQ(info["crafts"].size(), 1u);
    EXPECT_EQ(info["crafts"][0]["level"].asInt(), 2);
    EXPECT_EQ(info["galaxyLevels"][0]["level"].asInt(), 3);
    ASSERT_EQ(info["scores"].size(), 3u);
    EXPECT_EQ(info["scores"][1]["scoreId"].asInt(), 102);
    EXPECT_EQ(info["scores"][1]["bestTime"].asInt(), 40);
    EXPECT_EQ(info["scores"][1]["star"].asInt(), 2);

    // Different gold and a send_time one second later make this a new request, so the refusal
    // comes from the rule of one sync per account and not from the check for repeated requests.
    upload["gold"] = "99999";
    upload["send_time"] = std::to_string(std::time(nullptr) + 1);
    EXPECT_EQ(errorOf(player.call("rift_syncData", upload)), server::SYNC_REFUSED) << "only once";
    EXPECT_EQ(player.call("rift_getuserinfo")["data"]["gold"].asInt(), 340);
}

// Fetches the avatar address from the login reply and reads the size straight from the PNG header,
// without an image library.
TEST_P(GameApiCalls, AvatarsArePicturesOfTheirPlayer) {
    GameClient player = client();
    std::string avatar = player.login("google", "kim")["data"]["avatar"].asString();
    ASSERT_EQ(avatar.rfind(server->identityUrl(), 0), 0u) << avatar;
    httplib::Client http("127.0.0.1", server->port());
    // The client is already bound to host and port, so the address is cut down to its path from
    // /identity/ on.
    auto picture = http.Get(avatar.substr(avatar.find("/identity/")));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->status, 200);
    const std::string& png = picture->body;
    // A PNG starts with 8 signature bytes, then 4 bytes of length and 4 of chunk type, so the
    // width is at byte 16 and the height at 20. Both end at byte 24, and a longer body keeps the
    // reads below in range.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // Reads four bytes as a big-endian number. The cast to uint8_t matters: 128 is stored with a
    // last byte of 0x80, which a signed char would turn into a negative value that fills the upper
    // bits.
    auto be32 = [&](size_t at) {
        return (unsigned(uint8_t(png[at])) << 24) | (unsigned(uint8_t(png[at + 1])) << 16) |
               (unsigned(uint8_t(png[at + 2])) << 8) | unsigned(uint8_t(png[at + 3]));
    };
    EXPECT_EQ(be32(16), 128u) << "width";
    EXPECT_EQ(be32(20), 128u) << "height";
    auto other = http.Get("/identity/avatar/google/lee.png");
    ASSERT_TRUE(other);
    EXPECT_NE(other->body, png) << "two players, two pictures";
    auto bad = http.Get("/identity/avatar/myspace/kim.png");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 404);
}

TEST_P(GameApiCalls, WithTheStandInSwitchedOffNoLoginIsTrusted) {
    auto closed = startSibling(0, {"--identity-stand-in", "off"});
    GameClient player(closed->port());
    Json::Value login = player.call({{"method", "login_social"},
                                     {"account", "google"},
                                     {"access_token", client().identityToken("google", "max")}});
    EXPECT_EQ(errorOf(login), server::LOGIN_REFUSED);
    EXPECT_TRUE(player.identityToken("google", "max").empty()) << "no token route either";
}

// Makes two calls that succeed and one that fails, then reads the log file as one text and
// searches it for what must and must not be there.
TEST_P(GameApiCalls, AccessLogNamesTheCallsButNoSecret) {
    GameClient player = client();
    std::string token = player.identityToken("google", "lu");
    Json::Value login =
        player.call({{"method", "login_social"}, {"account", "google"}, {"access_token", token}});
    ASSERT_EQ(errorOf(login), 0);
    player.session = login["data"]["session"].asString();
    // The body is built by hand so that its signature can be cut out of it later; call would sign
    // the request without showing it.
    std::string body = player.signedBody({{"method", "rift_getnews"}, {"session", player.session}});
    ASSERT_EQ(errorOf(player.post(body)), 0);
    EXPECT_NE(errorOf(player.call("rift_buyitem", item(1, 999))), 0);
    server->stop(); // flushes and closes the log
    std::ifstream in(server->accessLogPath());
    std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("login_social result=0"), std::string::npos) << log;
    EXPECT_NE(log.find("rift_getnews result=0"), std::string::npos) << log;
    // A refused call is logged as well, with its error code in place of 0; the unknown item gives
    // 24.
    EXPECT_NE(log.find("rift_buyitem result=24"), std::string::npos) << log;
    // The session, the login token and the text after the last = of the signed body are searched
    // for one by one.
    for (const std::string& secret : {player.session, token, body.substr(body.rfind('=') + 1)})
        EXPECT_EQ(log.find(secret), std::string::npos) << "the access log holds a secret";
}

// Supplies the backend parameter to the tests above; without this line they would have no values
// to run with.
SKYRIFT_ON_EVERY_BACKEND(GameApiCalls);

} // namespace
} // namespace skyrift::test
