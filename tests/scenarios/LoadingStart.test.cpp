// The loading scene's starts: a guest's fixed two seconds, a logged-in
// player's wait for the server, and the reconnect popup when the server is
// down or refuses, with its guest and reconnect buttons.
#include <chrono>
#include <thread>

#include "ScreenJourney.h"
#include "data/UserInfo.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/LoadingBar.h"
#include "support/LoopbackHttpServer.h"
#include "ui/LoadingPopup.h"
#include "ui/loading/ReconnectPopup.h"

namespace scenario {
namespace {

using Request = e2d::test::LoopbackHttpServer::Request;
using Reply = e2d::test::LoopbackHttpServer::Reply;

// Plays the loading scene against a loopback server in the test's own process. The usual order is
// serveAt, savedAccount, launch: the address and the saved player must be in place before the
// scene starts. Two clocks are at work: frames advanced by hand move the bar, while replies arrive
// in real time through waitForReplies.
class LoadingStart : public ScreenJourney {
protected:
    void TearDown() override {
        // SERVER_URL may point into this fixture's own string, which dies with the fixture, so the
        // global gets its old pointer back before that.
        AppConst::SERVER_URL = savedServerUrl;
        ScreenJourney::TearDown();
    }
    // A player who was logged in when the game last ran.
    static void savedAccount() {
        // Only the store is written and flushed here; the profile in memory is logged in once
        // launch has read it, so this has to come first.
        e2d::UserDefault& store = e2d::UserDefault::getInstance();
        store.setStringForKey("Key_SR_Session", "s3ss10n");
        store.setStringForKey("Key_SR_User_Type", "google");
        store.setStringForKey("Key_SR_UserID", "7");
        store.setStringForKey("Key_SR_DisplayName", "Ada");
        store.flush();
        savedPlayer("google_s3ss10n");
    }
    // SERVER_URL is a bare pointer, so the member string keeps the characters alive. A later call
    // may move them, which is why the pointer is taken again each time.
    void serveAt(const std::string& url) {
        serverUrl = url;
        AppConst::SERVER_URL = serverUrl.c_str();
    }
    // Cuts the method name out of a form body: in "method=rift_getuserinfo&a=1" the name starts at
    // 7 and the ampersand is at 23, leaving 16 characters. Without an ampersand the length is huge
    // and substr stops at the end of the body. A body with no method gives an empty string.
    static std::string methodOf(const Request& request) {
        const size_t at = request.body.find("method=");
        if (at == std::string::npos) return "";
        return request.body.substr(at + 7, request.body.find('&', at) - at - 7);
    }
    static int countCalls(const e2d::test::LoopbackHttpServer& server, const std::string& method) {
        int count = 0;
        for (const Request& request : server.requests())
            count += methodOf(request) == method;
        return count;
    }
    // Waits (in real time, with the director's clock standing still) for replies.
    template <typename Done> bool waitForReplies(Done done) {
        // At most 400 rounds of 5 ms, about two seconds. No frame runs, so the bar stays where it
        // was and progress can be checked exactly afterwards.
        for (int i = 0; i < 400 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            deliverReplies();
        }
        return done();
    }
    // Stops at the first frame that reaches the percentage. The limit of 300 frames is well past
    // the bar's two seconds. A failed assertion here leaves only this helper, not the test that
    // called it.
    void runToPercent(int percent) {
        ASSERT_TRUE(
            runUntil(5 * FRAMES_PER_SECOND, [&] { return loadingLayer()->getProgress() >= percent; }));
    }
    // Searches direct children of the current loading layer only, and gives null when there is no
    // popup. Ask again after a tap instead of keeping the pointer, since a tap can close the
    // popup.
    ReconnectPopup* reconnectPopup() const {
        for (e2d::Node* child : loadingLayer()->getChildren())
            if (auto* popup = dynamic_cast<ReconnectPopup*>(child)) return popup;
        return nullptr;
    }
    // A timeout is not reported here but comes back as null, so callers check the result.
    ReconnectPopup* waitForReconnectPopup() {
        waitForReplies([&] { return reconnectPopup() != nullptr; });
        return reconnectPopup();
    }

    // Read while the fixture is constructed, before a test body can call serveAt, so it holds the
    // address to restore.
    const char* savedServerUrl = AppConst::SERVER_URL;
    std::string serverUrl;
};

// What the server sends a player with nothing bought yet: every member the
// reply's effect writes is there, as the client checks.
const char* const USER_DATA = R"({"firstLogin":false,"gold":10,"craftId":0,"bulletId":0,"galaxyId":1,)"
                              R"("crafts":[],"bullets":[],"galaxyLevels":[],"scores":[]})";
const char* const SHOP_DATA = R"({"crafts":[],"bullets":[]})";

// A refusal is still HTTP 200; the error number sits in the body, so answer(3) sends error 3 with
// an empty data object. The data text is pasted in unquoted and must itself be valid JSON.
Reply answer(int error, const std::string& data = "{}") {
    return {200, "application/json",
            "{\"error\":" + std::to_string(error) + ",\"message\":\"\",\"data\":" + data + "}"};
}

// The sheets are laid out at once but wait with their pictures: the first
// frame decodes only the loading screen's own background, and from its end the
// worker decodes the sheets while the bar runs.
TEST_F(LoadingStart, TheSheetsPicturesDecodeInTheBackgroundFromTheFirstFrameOn) {
    // As at launch, whatever an earlier test in this process loaded.
    e2d::SpriteFrameCache::getInstance().removeSpriteFrames();
    // A picture still cached from an earlier test would already be decoded, and the check for a
    // waiting sheet below would fail.
    e2d::TextureCache::getInstance().removeAllTextures();
    launch();
    // The launch has already registered this sheet, so the call fetches the cached texture and its
    // state.
    e2d::Texture2D* menuSheet = e2d::TextureCache::getInstance().addImage("mainui_1_atlas.png");
    ASSERT_NE(menuSheet, nullptr);
    EXPECT_TRUE(menuSheet->isWaitingForFirstUse()) << "handed to the decoder before the first frame";
    app->advance(1);
    EXPECT_FALSE(menuSheet->isWaitingForFirstUse()) << "still waiting after the first frame";
    EXPECT_EQ(menuSheet->getImage().getWidth(), menuSheet->getPixelsWide());
}

TEST_F(LoadingStart, AGuestReachesTheMenuAfterTheBarsTwoSeconds) {
    LoadingLayer& loading = launch();
    EXPECT_EQ(loading.getStatus(), LoadingLayer::STATUS_LOADING);
    EXPECT_EQ(loading.getProgress(), 0);
    EXPECT_FALSE(e2d::SpriteFrameCache::getInstance().getSpriteFrameByName(AppConst::MAP_LV_WHITE) == nullptr)
        << "the sheets were loaded at once";
    // 60 frames are one second, or 50 steps of 0.02 s.
    app->advance(60);
    EXPECT_EQ(loading.getProgress(), 50) << "one percent per 0.02 s";
    EXPECT_EQ(loading.getStatus(), LoadingLayer::STATUS_OPENING);
    // 118 frames in all are 1.97 s, just short of the end; the three after them make 121, or 2.02
    // s.
    app->advance(58);
    ASSERT_NE(loadingLayer(), nullptr) << "still loading just before two seconds";
    app->advance(3);
    EXPECT_NE(menuLayer(), nullptr) << "the menu follows at two seconds";
}

// The loading screen is the first screen and comes before the sheets: the
// shared loading panel (and every popup built from the sheets) is built only
// once a screen needs it, so it has its pictures on every later screen.
TEST_F(LoadingStart, TheSharedLoadingPanelHasItsPicturesAfterTheStart) {
    launch();
    ASSERT_TRUE(runUntil(3 * FRAMES_PER_SECOND, [&] { return menuLayer() != nullptr; }));
    menuLayer()->showLoading();
    app->advance(1);
    ASSERT_TRUE(menuLayer()->isLoadingShown());
    EXPECT_GT(LoadingPopup::getInstance()->getBackground()->getOriginalSize().width, 0.0f);
    EXPECT_FALSE(logged("no loaded sheet has the frame")) << "a picture was asked for before its sheet";
    EXPECT_FALSE(logged("no sprite frame named")) << "a button was built before its sheet";
    // The panel is a single shared instance, so it is not left showing on this test's menu.
    menuLayer()->hideLoading();
}

TEST_F(LoadingStart, ALoggedInStartWithAnEarlyServerRunsStraightThrough) {
    // The handler tells only the shop request apart; whatever else arrives gets the user data.
    e2d::test::LoopbackHttpServer server([](const Request& request) {
        return methodOf(request) == "rift_getshopitem" ? answer(0, SHOP_DATA) : answer(0, USER_DATA);
    });
    ASSERT_TRUE(server.isListening());
    serveAt(server.url("/"));
    savedAccount();
    LoadingLayer& loading = launch();
    ASSERT_TRUE(UserInfo::getInstance()->loggedIn);
    runToPercent(50);
    EXPECT_EQ(loading.getStatus(), LoadingLayer::STATUS_CONNECTING);
    // The bar may run only to 80 until both replies are in; the second one raises the target to
    // 100.
    EXPECT_EQ(loading.getTarget(), 80);
    ASSERT_TRUE(waitForReplies([&] { return loading.getTarget() == 100; }))
        << "user data, then the shop list";
    EXPECT_EQ(countCalls(server, "rift_getuserinfo"), 1);
    EXPECT_EQ(countCalls(server, "rift_getshopitem"), 1);
    EXPECT_EQ(loading.getStatus(), LoadingLayer::STATUS_OPENING);
    // Waiting for the replies cost no frames, so the bar goes on from 50 and the two-second count
    // still holds.
    app->advance(58);
    ASSERT_NE(loadingLayer(), nullptr);
    EXPECT_GT(loading.getProgress(), 95) << "no stop at 80 %";
    app->advance(3);
    EXPECT_NE(menuLayer(), nullptr) << "100 % after two seconds in all";
}

TEST_F(LoadingStart, TheBarWaitsAtEightyForALateServer) {
    // Read on the server's side while the test writes it, hence atomic. It is declared before the
    // server so that it outlives the handler that uses it.
    std::atomic<bool> release{false};
    e2d::test::LoopbackHttpServer server([&](const Request& request) {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return methodOf(request) == "rift_getshopitem" ? answer(0, SHOP_DATA) : answer(0, USER_DATA);
    });
    serveAt(server.url("/"));
    savedAccount();
    LoadingLayer& loading = launch();
    app->advance(5 * FRAMES_PER_SECOND);
    // EXPECT, not ASSERT, up to the release: an early return would leave the handler looping for
    // good.
    EXPECT_EQ(loading.getProgress(), 80);
    EXPECT_EQ(loadingLayer(), &loading);
    release = true;
    ASSERT_TRUE(waitForReplies([&] { return loading.getTarget() == 100; }));
    // The last 20 percent take 0.4 s, so one second is ample.
    app->advance(FRAMES_PER_SECOND);
    EXPECT_NE(menuLayer(), nullptr);
}

TEST_F(LoadingStart, ADownOrRefusingServerOffersToReconnect) {
    // Each server fails at a different step: a refusal, a body that is not JSON, one nested too
    // deeply, a success with members missing, and a good user reply followed by a bad shop reply.
    e2d::test::LoopbackHttpServer refusing([](const Request&) { return answer(3); });
    e2d::test::LoopbackHttpServer garbling([](const Request&) { return Reply{200, "text/html", "<html>"}; });
    e2d::test::LoopbackHttpServer tooDeep([](const Request&) { return Reply{200, "application/json", std::string(1000, '[')}; });
    e2d::test::LoopbackHttpServer hollow([](const Request&) { return answer(0, R"({"gold":1})"); });
    e2d::test::LoopbackHttpServer shopGarbling([](const Request& request) {
        return methodOf(request) == "rift_getshopitem" ? Reply{200, "text/html", "<html>502 Bad Gateway</html>"}
                                                       : answer(0, USER_DATA);
    });
    const struct {
        const char* why;
        std::string url;
    } cases[] = {
        {"a server that is not running", "http://127.0.0.1:9/"},
        {"a user data reply with error 3", refusing.url("/")},
        {"a user data reply that is not JSON", garbling.url("/")},
        {"a user data reply nested a thousand deep", tooDeep.url("/")},
        {"a user data success without its members", hollow.url("/")},
        {"a shop list reply that is not JSON", shopGarbling.url("/")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        serveAt(c.url);
        // Saved anew each round, so every launch starts from a logged-in player.
        savedAccount();
        launch();
        runToPercent(50);
        ReconnectPopup* popup = waitForReconnectPopup();
        ASSERT_NE(popup, nullptr);
        // One second would carry the bar from 50 to 100 if nothing held it, so 80 shows a real
        // stop.
        app->advance(FRAMES_PER_SECOND);
        EXPECT_EQ(loadingLayer()->getProgress(), 80) << "the bar waits under the popup";
        screenshot("reconnect");
    }
}

TEST_F(LoadingStart, TheGuestButtonLogsOutSoTheNextStartAsksNoServer) {
    e2d::test::LoopbackHttpServer server([](const Request&) { return answer(3); });
    serveAt(server.url("/"));
    savedAccount();
    launch();
    runToPercent(50);
    ReconnectPopup* popup = waitForReconnectPopup();
    ASSERT_NE(popup, nullptr);
    tap(popup->getGuestButton());
    EXPECT_EQ(reconnectPopup(), nullptr);
    EXPECT_FALSE(UserInfo::getInstance()->loggedIn);
    ASSERT_TRUE(runUntil(2 * FRAMES_PER_SECOND, [&] { return menuLayer() != nullptr; }));
    EXPECT_NE(menuLayer()->getFacebookButton(), nullptr) << "the menu of a guest";

    // Counted after the menu is up, so that only requests of the second start can change the
    // number.
    const size_t callsBefore = server.requests().size();
    app->runScene(e2d::Scene::create());
    restartStore();
    launch();
    EXPECT_FALSE(UserInfo::getInstance()->loggedIn) << "the logout was saved";
    ASSERT_TRUE(runUntil(3 * FRAMES_PER_SECOND, [&] { return menuLayer() != nullptr; }));
    // Requests travel in real time, not in frames, so a stray one gets 50 ms to arrive before the
    // count.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(server.requests().size(), callsBefore) << "no request on the next start";
}

TEST_F(LoadingStart, ADoubleTapOnReconnectSendsOneRequest) {
    e2d::test::LoopbackHttpServer server([](const Request&) { return answer(3); });
    serveAt(server.url("/"));
    savedAccount();
    launch();
    runToPercent(50);
    ReconnectPopup* popup = waitForReconnectPopup();
    ASSERT_NE(popup, nullptr);
    // Taken before the first tap, which may close the popup; the second tap needs only the
    // position.
    const e2d::Vec2 button = e2d::test::HeadlessApp::centerOf(*popup->getReconnectButton());
    ASSERT_EQ(countCalls(server, "rift_getuserinfo"), 1);
    app->tap(button);
    app->tap(button);
    app->advance(1);
    ReconnectPopup* again = waitForReconnectPopup();
    EXPECT_NE(again, nullptr) << "the second refusal shows a new popup";
    EXPECT_EQ(countCalls(server, "rift_getuserinfo"), 2) << "one request for the two taps";
    int popups = 0;
    // Counts every child, because reconnectPopup() stops at the first match and would hide a
    // duplicate.
    for (e2d::Node* child : loadingLayer()->getChildren())
        popups += dynamic_cast<ReconnectPopup*>(child) != nullptr;
    EXPECT_EQ(popups, 1);
}

} // namespace
} // namespace scenario
