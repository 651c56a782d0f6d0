// The title menu and its settings popup: the not-yet leaderboard, the quit
// question and the back key, a failed login, the failure texts, and the
// sound and music switches kept per profile across restarts.
#include <chrono>
#include <thread>

#include "ScreenJourney.h"
#include "data/DeploymentSettings.h"
#include "data/UserInfo.h"
#include "ui/loading/ResourceLoader.h"
#include "ui/popups/SettingPopup.h"

namespace scenario {
namespace {

// Drives the title menu and its settings popup by taps and the back key, and reads the outcome
// from message boxes, the profile singleton and the sound and music globals. openMenu loads the
// resources and shows a new menu, and openSettings opens the popup on it. restart rereads the
// store before opening the menu again, so what a test finds afterwards came through the saved
// data. Each restart makes a new menu, so a menu or popup obtained earlier must not be used after
// it.
class MenuAndSettings : public ScreenJourney {
protected:
    void TearDown() override {
        // Puts back the deployment settings, which are shared by the whole process, so a changed
        // identity address doesn't reach later tests.
        DeploymentSettings::install(savedSettings);
        ScreenJourney::TearDown();
    }
    MenuLayer& openMenu() {
        ResourceLoader::loadAll();
        app->runScene(MenuScene::create());
        return *menuLayer();
    }
    SettingPopup& openSettings(MenuLayer& menu) {
        tap(menu.getSettingButton());
        // EXPECT is used because googletest's ASSERT macros can't be used in a function that
        // returns a value.
        EXPECT_NE(menu.getSettingPopup(), nullptr);
        return *menu.getSettingPopup();
    }
    // A restart of the game: the store read again, the profile restored.
    MenuLayer& restart() {
        // An empty scene takes the menu's place first, so the old menu isn't the running scene
        // while the store is replaced beneath it.
        app->runScene(e2d::Scene::create());
        restartStore();
        return openMenu();
    }
    // Stores a login and a player's progress for it, the player's id being type_session: google
    // and g00gle give google_g00gle. It takes effect at the next load, so callers follow it with
    // restart.
    static void savedAccount(const std::string& type, const std::string& session) {
        e2d::UserDefault& store = e2d::UserDefault::getInstance();
        store.setStringForKey("Key_SR_Session", session);
        store.setStringForKey("Key_SR_User_Type", type);
        store.setStringForKey("Key_SR_DisplayName", "Ada");
        store.flush();
        savedPlayer(type + "_" + session);
    }

    // Taken when the fixture is constructed, before a test body can install anything else.
    const DeploymentSettings savedSettings = DeploymentSettings::current();
};

TEST_F(MenuAndSettings, LeaderboardIsComingSoonWithSoundOnOrOff) {
    for (bool sound : {true, false}) {
        MenuLayer& menu = openMenu();
        // Set after openMenu, because loading sets the switch from the saved profile and would
        // overwrite it.
        AppConst::hasSound = sound;
        tap(menu.getLeaderboardButton());
        std::vector<MessagePopup*> boxes = messageBoxes(&menu);
        ASSERT_EQ(boxes.size(), 1u) << sound;
        EXPECT_EQ(messageText(boxes[0]), AppConst::MESS_COMMING_SOON);
        tap(messageButton(boxes[0], 0));
        EXPECT_TRUE(messageBoxes(&menu).empty());
    }
}

TEST_F(MenuAndSettings, BackAsksBeforeQuittingButNotUnderTheSettings) {
    MenuLayer& menu = openMenu();
    app->pressBack();
    std::vector<MessagePopup*> boxes = messageBoxes(&menu);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(messageText(boxes[0]), AppConst::MESS_QUIT);
    // Button 1 is NO; button 0 would confirm and quit.
    tap(messageButton(boxes[0], 1));
    EXPECT_TRUE(messageBoxes(&menu).empty()) << "NO leaves the menu as it was";
    EXPECT_FALSE(e2d::Director::getInstance()->isEnding());

    openSettings(menu);
    screenshot("settings-guest");
    app->pressBack();
    EXPECT_TRUE(messageBoxes(&menu).empty()) << "the back key closes the settings, asks nothing";
    EXPECT_EQ(menu.getSettingPopup(), nullptr);
    app->pressBack();
    EXPECT_EQ(messageBoxes(&menu).size(), 1u) << "and the menu has its back key again";
}

TEST_F(MenuAndSettings, AFailedGoogleLoginSaysSoAndStaysAGuest) {
    // A copy with just the identity address changed, installed before the menu opens so the login
    // uses it.
    DeploymentSettings noIdentity = savedSettings;
    noIdentity.identityUrl = "http://127.0.0.1:9/identity/";
    DeploymentSettings::install(noIdentity);
    MenuLayer& menu = openMenu();
    tap(menu.getGoogleButton());
    EXPECT_TRUE(logged("MenuLayer::gg clicked"));
    EXPECT_TRUE(menu.isLoadingShown());
    // The failure arrives from the network, so the frames are given real time as well, up to 600
    // of them.
    ASSERT_TRUE(runUntil(
        600, [&] { return !messageBoxes(&menu).empty(); }, true));
    std::vector<MessagePopup*> boxes = messageBoxes(&menu);
    EXPECT_EQ(messageText(boxes[0]), AppConst::MESS_LOGIN_FAILED);
    EXPECT_FALSE(menu.isLoadingShown());
    EXPECT_FALSE(UserInfo::getInstance()->loggedIn);
    EXPECT_NE(menu.getFacebookButton(), nullptr) << "the guest layout stays";
    screenshot("login-failed");
}

TEST_F(MenuAndSettings, ServerFailuresReadByTheirCode) {
    MenuLayer& menu = openMenu();
    const struct {
        long code;
        const char* text;
    } cases[] = {
        {-1, AppConst::MESS_UNDEFINED_ERROR},
        {500, AppConst::MESS_LOST_CONNECTION},
        {0, AppConst::MESS_LOST_CONNECTION},
    };
    for (const auto& c : cases) {
        // The loading sign is raised first, so finding it gone proves that onFailed took it down.
        // onFailed is called directly; no request is made.
        menu.showLoading();
        menu.onFailed("rift_getuserinfo", c.code, "no reason");
        std::vector<MessagePopup*> boxes = messageBoxes(&menu);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(messageText(boxes[0]), c.text) << c.code;
        EXPECT_FALSE(menu.isLoadingShown());
        // Closes the box so the next code again finds exactly one.
        tap(messageButton(boxes[0], 0));
    }
}

TEST_F(MenuAndSettings, TheSwitchesActOnThePressAndSurviveARestartPerProfile) {
    // Pointers, not references, since each restart below brings a new menu and popup to point to.
    MenuLayer* menu = &openMenu();
    SettingPopup* settings = &openSettings(*menu);
    EXPECT_TRUE(settings->getSoundOnBox()->isVisible());
    EXPECT_FALSE(settings->getSoundOffBox()->isVisible());
    // Press and release are sent separately to show which one acts. A switch that acted on both
    // would be back on after the release.
    app->touchBegan(e2d::test::HeadlessApp::centerOf(*settings->getSoundOnBox()));
    EXPECT_FALSE(AppConst::hasSound) << "off at the press, before the finger lifts";
    EXPECT_TRUE(settings->getSoundOffBox()->isVisible());
    app->touchEnded(e2d::test::HeadlessApp::centerOf(*settings->getSoundOnBox()));
    EXPECT_FALSE(AppConst::hasSound) << "the release changes nothing more";
    screenshot("sound-off");

    menu = &restart();
    EXPECT_FALSE(AppConst::hasSound) << "the guest's choice survived the restart";
    EXPECT_TRUE(AppConst::hasMusic);
    settings = &openSettings(*menu);
    EXPECT_TRUE(settings->getSoundOffBox()->isVisible());

    // The account starts without saved switches while the guest's sound is off, so sound being on
    // shows that the guest's choice isn't shared.
    savedAccount("google", "g00gle");
    menu = &restart();
    ASSERT_TRUE(UserInfo::getInstance()->loggedIn);
    EXPECT_TRUE(AppConst::hasSound) << "the account has switches of its own";
    settings = &openSettings(*menu);
    tap(settings->getMusicOnBox());
    EXPECT_FALSE(AppConst::hasMusic);

    menu = &restart();
    EXPECT_TRUE(AppConst::hasSound);
    EXPECT_FALSE(AppConst::hasMusic) << "the account's choice survived too";
    // The store is opened anew from its file to check what was really saved. The default is true,
    // so false can only come from a stored value.
    e2d::UserDefault::resetInstanceForTesting();
    e2d::UserDefault::getInstance().setFilePath(storePath);
    EXPECT_FALSE(e2d::UserDefault::getInstance().getBoolForKey("Key_SR_Guest_has_sound", true))
        << "the guest's own is untouched";
}

TEST_F(MenuAndSettings, TheLoggedInPartAndLogoutBackToTheGuestsProgress) {
    savedPlayer();
    // The guest has 777 gold and the account 250, so the amount tells which profile is loaded. The
    // flush in savedAccount writes this value to the file before the restart.
    e2d::UserDefault::getInstance().setIntegerForKey("Key_SR_Guest_Gold", 777);
    // A google account is still offered Facebook but not Google again; a yappa account is offered
    // neither.
    const struct {
        const char* type;
        bool facebookOffered, googleOffered;
    } cases[] = {
        {"google", true, false},
        {"yappa", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        savedAccount(c.type, "s1");
        MenuLayer& menu = restart();
        ASSERT_TRUE(UserInfo::getInstance()->loggedIn);
        EXPECT_EQ(UserInfo::getInstance()->gold, 250);
        EXPECT_EQ(menu.getFacebookButton(), nullptr) << "no login buttons on the menu when logged in";
        SettingPopup& settings = openSettings(menu);
        ASSERT_NE(settings.getLogoutButton(), nullptr);
        EXPECT_EQ(settings.getFacebookButton() != nullptr, c.facebookOffered);
        EXPECT_EQ(settings.getGoogleButton() != nullptr, c.googleOffered);
        screenshot(std::string("settings-") + c.type);
        tap(settings.getLogoutButton());
        EXPECT_FALSE(UserInfo::getInstance()->loggedIn);
        EXPECT_EQ(UserInfo::getInstance()->gold, 777) << "the guest's progress is back";
        // The same popup object is read before and after logout, so it must rebuild its buttons in
        // place. The menu beneath is checked once the popup is closed.
        EXPECT_EQ(settings.getLogoutButton(), nullptr) << "the popup shows the guest at once";
        EXPECT_NE(settings.getFacebookButton(), nullptr);
        EXPECT_NE(settings.getGoogleButton(), nullptr);
        tap(settings.getBackButton());
        EXPECT_NE(menu.getFacebookButton(), nullptr) << "closing rebuilds the menu's login area";
    }
}

} // namespace
} // namespace scenario
