// A logged-in player's won level, scored by a scripted game server: the
// result popup shows what the server answered, and a failed or refused
// score offers Retry/NO and saves nothing for the level.
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "GameScenario.h"
#include "PopupQuery.h"
#include "data/DateTimeUtil.h"
#include "data/DeploymentSettings.h"
#include "engine/net/HttpClient.h"
#include "online/AppConnection.h"
#include "support/ScriptedServer.h"
#include "ui/MessagePopup.h"

namespace scenario {
namespace {

using testing::Contains;
using ScriptedServer = kt_game_skyrift::test::ScriptedServer;

// Runs a won level against a server whose answers are scripted for each test, then compares the
// popup, the player's profile and the request bodies the server received. SetUp points the
// process-wide settings at that server and logs a player in with 100 gold; TearDown undoes both.
// Each test scripts its answer before the score can leave, ends the level by hand and runs frames
// until a popup appears. This shared answer pays 30 gold plus a bonus of 4, so a credited win
// leaves 100 + 30 + 4 = 134 gold.
const char* const SCORE_ANSWER =
    R"({"error":0,"server_time":5000,"data":{"result":true,)"
    R"("score":{"galaxyId":1,"levelId":1,"time":40,"gold":30,"bonus":4,"star":2}}})";

class OnlineScore : public GameScenario {
protected:
    void SetUp() override {
        GameScenario::SetUp();
        savedSettings = kt_game_skyrift::DeploymentSettings::current();
        kt_game_skyrift::DeploymentSettings settings;
        settings.serverUrl = server.url();
        settings.signaturePrefix = "scorePrefix";
        settings.signatureSuffix = "scoreSuffix_";
        kt_game_skyrift::DeploymentSettings::install(settings);
        // Dropped once the new settings are installed, so the connection the test goes on to use
        // is created with the scripted server's address and signature texts already in place.
        kt_game_skyrift::AppConnection::destroyInstance();
        returningPlayer();
        UserInfo& user = *UserInfo::getInstance();
        user.userType = "facebook";
        user.session = "score-session";
        user.loggedIn = true;
        user.gold = 100;
        // Puts the 100 gold in the store as well as in memory; the refused-score test reloads it
        // from there.
        user.saveDataToCache();
    }

    void TearDown() override {
        // The connection and the HTTP client go before the settings are put back, so neither
        // carries over into the next test.
        kt_game_skyrift::AppConnection::destroyInstance();
        e2d::HttpClient::destroyInstance();
        kt_game_skyrift::DeploymentSettings::install(savedSettings);
        UserInfo& user = *UserInfo::getInstance();
        user.session.clear();
        user.loggedIn = false;
        GameScenario::TearDown();
    }

    // Plays level 1-1 to a win without waiting for the boss to fall.
    void winLevel() {
        open(level(1, 1));
        startPlaying();
        // Sets by hand the state of a finished, won level, then calls endGame() directly, so the
        // outcome doesn't depend on how the fight goes.
        manager().isWin = true;
        manager().state = STATE_ENDED;
        manager().endGame();
    }

    // Frames (with real time for the loopback exchange) until `done`; false after ten seconds.
    template <typename Done> bool waitFor(Done done) {
        return app->advanceUntil(done, std::chrono::seconds(10));
    }

    // Returns null when the wait times out, so callers assert on the pointer before using it.
    MessagePopup* waitForMessage() {
        MessagePopup* box = nullptr;
        waitFor([&] { return (box = findPopup<MessagePopup>(layer())) != nullptr; });
        return box;
    }

    // Arrays in the returned record start at zero: level 1 is at index 0 of bestTimes and
    // numStars.
    static const GalaxyScoreInfo& galaxyOne() { return *UserInfo::getInstance()->scoreInfos.at(1); }

    ScriptedServer server;
    kt_game_skyrift::DeploymentSettings savedSettings;
};

TEST_F(OnlineScore, TheResultPopupShowsWhatTheServerAnswered) {
    server.script("rift_sendscore", SCORE_ANSWER);
    winLevel();
    // The time actually played is what must be sent, while the popup must show the 40 seconds from
    // the answer.
    const int playedSeconds = manager().result.time;
    app->advanceSeconds(2.9f);
    EXPECT_TRUE(server.bodies().empty()) << "the score leaves after the result delay";

    ResultPopup* popup = nullptr;
    ASSERT_TRUE(waitFor([&] { return (popup = findPopup<ResultPopup>(layer())) != nullptr; }));
    ASSERT_EQ(server.bodies().size(), 1u);
    const std::string sent = server.bodies()[0];
    EXPECT_EQ(ScriptedServer::param(sent, "galaxyId"), "1");
    EXPECT_EQ(ScriptedServer::param(sent, "levelId"), "1");
    EXPECT_EQ(ScriptedServer::param(sent, "time"), std::to_string(playedSeconds));
    EXPECT_EQ(ScriptedServer::param(sent, "session"), "score-session");
    EXPECT_FALSE(layer().isLoadingShown());

    app->advanceSeconds(0.6f);
    const std::vector<std::string> texts = textsOf(*popup);
    EXPECT_THAT(texts, Contains("30"));
    EXPECT_THAT(texts, Contains("4"));
    // The total of the two rewards: 30 + 4.
    EXPECT_THAT(texts, Contains("34"));
    EXPECT_THAT(texts, Contains(DateTimeUtil::convertTimeToString(40)));
    EXPECT_EQ(earnedStars(*popup), 2);

    EXPECT_EQ(UserInfo::getInstance()->gold, 134);
    EXPECT_EQ(galaxyOne().currentLevel, 1);
    EXPECT_EQ(galaxyOne().bestTimes[0], 40);
    EXPECT_EQ(galaxyOne().numStars[0], 2);
    EXPECT_EQ(kt_game_skyrift::AppConnection::getInstance()->getServerTime(), 5000);
}

TEST_F(OnlineScore, ARefusedScoreOffersRetryOrLeavingAndSavesNothing) {
    // The exchange itself succeeds with error 0; the refusal is only in data.result, which is why
    // the message differs from the lost-connection one.
    server.script("rift_sendscore", R"({"error":0,"data":{"result":false}})");
    winLevel();
    app->advanceSeconds(3.1f);
    MessagePopup* box = waitForMessage();
    ASSERT_NE(box, nullptr);
    EXPECT_THAT(textsOf(*box), Contains(std::string(AppConst::MESS_UNDEFINED_ERROR)));
    EXPECT_FALSE(layer().isLoadingShown());
    EXPECT_EQ(findPopup<ResultPopup>(layer()), nullptr);
    EXPECT_EQ(UserInfo::getInstance()->gold, 100);
    EXPECT_EQ(galaxyOne().currentLevel, 0);
    EXPECT_EQ(galaxyOne().bestTimes[0], 0);

    box->btnNOClicked(nullptr, e2d::ui::Widget::TouchEventType::ENDED);
    EXPECT_TRUE(logged("SceneManager::showMapScene"));
    EXPECT_EQ(manager().gameLayer, nullptr);
    // Reloading replaces the values in memory, so the checks below speak for the store.
    UserInfo::getInstance()->getDataFromCache();
    EXPECT_EQ(UserInfo::getInstance()->gold, 100) << "nothing was saved for the level";
    EXPECT_EQ(galaxyOne().currentLevel, 0);
}

TEST_F(OnlineScore, ALostConnectionCanBeRetriedUntilTheScoreGoesThrough) {
    // Here the HTTP status is what fails, and the player is told the connection was lost.
    server.script("rift_sendscore", "{}", 503);
    winLevel();
    app->advanceSeconds(3.1f);
    MessagePopup* box = waitForMessage();
    ASSERT_NE(box, nullptr);
    EXPECT_THAT(textsOf(*box), Contains(std::string(AppConst::MESS_LOST_CONNECTION)));

    // The new answer must be in place before the tap, since Retry sends the score again.
    server.script("rift_sendscore", SCORE_ANSWER);
    box->btnRetryClicked(nullptr, e2d::ui::Widget::TouchEventType::ENDED);
    EXPECT_TRUE(layer().isLoadingShown());
    ASSERT_TRUE(waitFor([&] { return findPopup<ResultPopup>(layer()) != nullptr; }));
    EXPECT_EQ(UserInfo::getInstance()->gold, 134);
    // One failed request and one retry, with the reward credited once.
    EXPECT_EQ(server.bodies().size(), 2u);
}

} // namespace
} // namespace scenario
