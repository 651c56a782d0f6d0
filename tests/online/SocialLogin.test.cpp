// The login answers the menu and the settings popup share: success stores the
// token and the login type and logs in to the server; failure hides the
// loading popup and shows "Login failed !".
#include "online/SocialLogin.h"

#include <gtest/gtest.h>

#include <functional>

#include "BridgeTestSupport.h"
#include "data/AppConst.h"
#include "data/DeploymentSettings.h"
#include "data/UserInfo.h"
#include "engine/scene/Label.h"
#include "online/AppConnection.h"
#include "support/LoopbackHttpServer.h"
#include "ui/LoadingPopup.h"
#include "ui/MessagePopup.h"
#include "ui/PopupFixture.h"
#include "ui/kit/LoginFailureBox.h"
#include "ui/kit/ScreenFixture.h"

namespace {

using bridge_test::answerFromOtherSide;
using bridge_test::LogCapture;
using bridge_test::MessageTap;
using e2d::Value;
using e2d::ValueMap;
using kt_game_skyrift::SocialLogin;
using kt_game_skyrift::UserInfo;

// Runs the Facebook, Google+ and Yappa logins from a screen, plays the other side's answer and
// checks the outcome. The fixture's success handler collects token and type in a list, so most
// cases contact no game server; failures are found by searching the node tree for the message
// text. Bridge answers take effect through the screen's actions, so the app must be advanced
// before checking, whereas Yappa goes over HTTP and is awaited by draining. Token, type,
// deployment settings and the loading popup are shared state, reset around or within the cases.
bool holdsText(const e2d::Node& node, const std::string& text) {
    if (auto* label = dynamic_cast<const e2d::Label*>(&node); label && label->getString() == text)
        return true;
    for (const e2d::Node* child : node.getChildren())
        if (holdsText(*child, text)) return true;
    return false;
}

class SocialLoginTest : public popup_test::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        SocialLogin::setSuccessHandler(
            [this](const std::string& token, const std::string& type) { logins.emplace_back(token, type); });
        // The failure box is the screens' answer; the menu's login chain installs it.
        kt_game_skyrift::LoginFailureBox::install();
        UserInfo::getInstance()->accessToken.clear();
        UserInfo::getInstance()->userType.clear();
    }
    void TearDown() override {
        SocialLogin::restoreDefaultSuccessHandler();
        SocialLogin::setFailureHandler(nullptr);
        kt_game_skyrift::DeploymentSettings::install({});
        kt_game_skyrift::LoadingPopup::destroyInstance();
    }
    // The shared panel may still be up on the previous case's screen.
    void showLoading() {
        kt_game_skyrift::LoadingPopup* loading = kt_game_skyrift::LoadingPopup::getInstance();
        if (loading->getParent()) loading->removeFromParentAndCleanup(false);
        screen->addChild(loading, 50);
    }
    bool failureShown() const {
        for (e2d::Node* child : screen->getChildren())
            if (dynamic_cast<kt_game_skyrift::MessagePopup*>(child) && holdsText(*child, "Login failed !"))
                return true;
        return false;
    }
    void expectSucceeded(const std::string& token, const std::string& type) {
        ASSERT_EQ(logins.size(), 1u);
        EXPECT_EQ(logins[0], std::make_pair(token, type));
        EXPECT_EQ(UserInfo::getInstance()->accessToken, token);
        EXPECT_EQ(UserInfo::getInstance()->userType, type);
        EXPECT_FALSE(failureShown());
    }
    void expectFailed() {
        EXPECT_TRUE(logins.empty());
        EXPECT_TRUE(failureShown());
        EXPECT_EQ(kt_game_skyrift::LoadingPopup::getInstance()->getParent(), nullptr);
        EXPECT_EQ(UserInfo::getInstance()->accessToken, "");
    }

    bridge_test::ScratchWritableFolder scratch;
    std::vector<std::pair<std::string, std::string>> logins;
};

TEST_F(SocialLoginTest, FacebookAsksForPublishingOnly) {
    MessageTap tap;
    SocialLogin::loginWithFacebook(screen);
    ASSERT_EQ(tap.sent.size(), 1u);
    EXPECT_EQ(tap.last().name, "FB_login");
    // The complete map is compared, so one more permission would fail. The to_be_called entry
    // names the selector under which the answer has to come back.
    EXPECT_EQ(tap.last().params, Value(ValueMap{{"permissions", Value("publish_actions")},
                                                {"to_be_called", Value("onCallbackLogin")}}));
}

// Both services share one outcome path but signal success differently: Facebook by a true success
// flag, Google+ by errorCode 0. Most failing rows still carry a token, so a token alone must not
// log the player in.
TEST_F(SocialLoginTest, BridgeLoginAnswers) {
    const auto facebook = [](e2d::Node* node) { SocialLogin::loginWithFacebook(node); };
    const auto google = [](e2d::Node* node) { SocialLogin::loginWithGplus(node); };
    const struct {
        const char* what;
        std::function<void(e2d::Node*)> start;
        const char* selector;
        Value answer;
        const char* succeedsAs; // the login type, or null for a failure
    } cases[] = {
        {"Facebook success", facebook, "onCallbackLogin",
         Value(ValueMap{{"success", Value(true)}, {"access_token", Value("t0ken")}}), "facebook"},
        {"Facebook refused", facebook, "onCallbackLogin",
         Value(ValueMap{{"success", Value(false)}, {"access_token", Value("t0ken")}}), nullptr},
        {"Facebook without success", facebook, "onCallbackLogin",
         Value(ValueMap{{"access_token", Value("t0ken")}}), nullptr},
        {"Facebook answer not a map", facebook, "onCallbackLogin", Value("t0ken"), nullptr},
        {"Google+ success", google, "onOAuthComplete",
         Value(ValueMap{{"errorCode", Value(0)}, {"oauthCode", Value("t0ken")}}), "google"},
        {"Google+ error code", google, "onOAuthComplete",
         Value(ValueMap{{"errorCode", Value(8)}, {"oauthCode", Value("t0ken")}}), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new screen for each row keeps a failure popup of an earlier row from being taken for
        // this one's.
        screen = openScreen();
        logins.clear();
        UserInfo::getInstance()->accessToken.clear();
        showLoading();
        MessageTap tap;
        // Capturing starts before the login does, so lines written while the request is being sent
        // are examined for the token too.
        LogCapture log;
        c.start(screen);
        answerFromOtherSide(c.selector, c.answer);
        EXPECT_TRUE(logins.empty()) << "the answer runs through the screen's actions";
        // The answer has been received but is not yet handled; these steps let the screen's
        // actions run it.
        app->advance(2);
        if (c.succeedsAs) {
            expectSucceeded("t0ken", c.succeedsAs);
        } else {
            expectFailed();
        }
        log.expectNoLineHolding("t0ken");
    }
}

// There is no bridge message to answer here: the reply comes from a local HTTP server standing in
// for the identity service, and its error field decides the outcome.
TEST_F(SocialLoginTest, YappaAnswersThroughTheBinding) {
    const struct {
        const char* what;
        std::string identityReply;
        bool succeeds;
    } cases[] = {
        {"code", R"({"error":0,"access_token":"y-c0de","expires_in":120})", true},
        {"refused", R"({"error":1,"message":"unknown player"})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        e2d::test::LoopbackHttpServer identity([&](const auto&) {
            return e2d::test::LoopbackHttpServer::Reply{200, "application/json", c.identityReply};
        });
        // The URL is known once the server object exists, so the settings are built and installed
        // after it and before the login.
        kt_game_skyrift::DeploymentSettings settings;
        settings.identityUrl = identity.url("/identity/");
        kt_game_skyrift::DeploymentSettings::install(settings);
        screen = openScreen();
        logins.clear();
        UserInfo::getInstance()->accessToken.clear();
        showLoading();
        LogCapture log;
        SocialLogin::loginWithYappa(screen);
        // An HTTP reply takes an unknown time, so the wait ends on either outcome instead of after
        // a fixed number of steps. Which of the two it was is checked below.
        ASSERT_TRUE(bridge_test::drainUntil([&] { return !logins.empty() || failureShown(); }));
        if (c.succeeds) {
            expectSucceeded("y-c0de", "yappa");
        } else {
            expectFailed();
        }
        // Searching for a fragment of "y-c0de" also catches a log line that holds just part of the
        // token.
        log.expectNoLineHolding("c0de");
    }
}

// The login is started from a panel inside the popup layer, not from the screen, so the screen
// that owns the loading state and the popup place has to be found from that panel.
TEST_F(SocialLoginTest, OnAKitScreenTheFailureGoesToTheScreensPopupPlace) {
    popup_test::TestScreen* kitScreen = popup_test::TestScreen::create();
    screen->getParent()->addChild(kitScreen);
    e2d::Layer* popups = kitScreen->addPopupLayer();
    e2d::Node* settingsPanel = e2d::Node::create(); // a popup open over the screen
    popups->addChild(settingsPanel);
    kitScreen->showLoading();
    app->advance(1);
    MessageTap tap;
    SocialLogin::loginWithFacebook(settingsPanel);
    answerFromOtherSide("onCallbackLogin", Value(ValueMap{{"success", Value(false)}}));
    app->advance(2);
    EXPECT_FALSE(kitScreen->isLoadingShown());
    // The count shows that loading was hidden once, which isLoadingShown alone could not tell.
    EXPECT_EQ(kitScreen->loadingHidden, 1);
    // failureShown searches the fixture's plain screen, so the kit screen's popup parent is
    // searched here instead.
    bool boxShown = false;
    for (e2d::Node* child : kitScreen->popupParent()->getChildren())
        boxShown |=
            dynamic_cast<kt_game_skyrift::MessagePopup*>(child) && holdsText(*child, "Login failed !");
    EXPECT_TRUE(boxShown);
    EXPECT_TRUE(logins.empty());
}

// The server refuses with error 1, which does not matter here: the case is about the request that
// the default handler sends.
TEST_F(SocialLoginTest, ByDefaultASuccessLogsInToTheGameServer) {
    e2d::test::LoopbackHttpServer gameServer([](const auto&) {
        return e2d::test::LoopbackHttpServer::Reply{200, "application/json", R"({"error":1})"};
    });
    kt_game_skyrift::DeploymentSettings settings;
    settings.serverUrl = gameServer.url("/");
    kt_game_skyrift::DeploymentSettings::install(settings);
    // SetUp replaced the handler with the recording one, so the default has to be put back for the
    // login to reach the server.
    SocialLogin::restoreDefaultSuccessHandler();
    MessageTap tap;
    SocialLogin::loginWithGplus(screen);
    answerFromOtherSide("onOAuthComplete",
                        Value(ValueMap{{"errorCode", Value(0)}, {"oauthCode", Value("g-c0de")}}));
    app->advance(2);
    ASSERT_TRUE(bridge_test::drainUntil([&] { return !gameServer.requests().empty(); }));
    const std::string body = gameServer.requests()[0].body;
    // rfind with position 0 is a prefix test. It fixes the parameters and their order but leaves
    // the signature's digits open.
    EXPECT_EQ(body.rfind("access_token=g-c0de&account=google&method=login_social&signature=", 0), 0u) << body;
    // The connection is destroyed while the local server still exists, since that server goes at
    // the end of this scope.
    kt_game_skyrift::AppConnection::destroyInstance();
}

// The session and the flag are set first so that their clearing can be seen.
TEST_F(SocialLoginTest, TheFacebookLogoutAnswerReturnsToTheGuest) {
    UserInfo* profile = UserInfo::getInstance();
    profile->session = "s3ssion";
    profile->loggedIn = true;
    MessageTap tap;
    LogCapture log;
    int refreshed = 0;
    // The callback counts its calls, so a refresh that ran twice would fail as well as one that
    // did not run.
    SocialLogin::logoutFromFacebook(screen, [&] { ++refreshed; });
    EXPECT_EQ(tap.last().name, "FB_logout");
    answerFromOtherSide("onCallbackLogout", Value(ValueMap{{"success", Value(true)}}));
    app->advance(2);
    EXPECT_EQ(refreshed, 1);
    EXPECT_FALSE(profile->loggedIn);
    EXPECT_EQ(profile->session, "");
    EXPECT_TRUE(log.contains("------------- Logout FB Succ"));
}

} // namespace
