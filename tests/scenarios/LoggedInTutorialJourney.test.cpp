// A new player's first visit logged in against the real local game server,
// through the screens' own touch handlers: a fresh install logs in with
// Google+ as a new account (the guest upload declined), the tutorial leads it
// through every step, where the purchases and the equips wait for the
// server's answers, and the level is won with the score sent to the server.
// After a restart the tutorial never shows again, and the progress the game
// holds is what the server hands back. A picture of every step is written to
// build/journey.
#include <sstream>

#include "LocalServerDeployment.h"
#include "TutorialWalk.h"
#include "engine/net/HttpClient.h"
#include "online/AvatarCache.h"

namespace scenario {
namespace {

int levelIn(const std::map<int, int>& levels, int id) {
    auto it = levels.find(id);
    return it == levels.end() ? 1 : it->second;
}

// The account's progress as the profile holds it, in one comparable text.
std::string progressText(const UserInfo& user) {
    std::ostringstream text;
    text << "gold " << user.gold << "; equipped " << user.craftId << "/" << user.bulletId << "; galaxy "
         << user.galaxyId << "; crafts";
    for (int id : user.ownedCrafts)
        text << " " << id << " at level " << levelIn(user.craftLevels, id);
    text << "; bullets";
    for (int id : user.ownedBullets)
        text << " " << id << " at level " << levelIn(user.bulletLevels, id);
    for (const auto& [galaxyId, info] : user.scoreInfos) {
        if (!info || info->currentLevel < 0) continue;
        text << "; galaxy " << galaxyId << " cleared to " << info->currentLevel;
        for (size_t level = 0; level < info->bestTimes.size(); ++level)
            if (info->bestTimes[level] > 0)
                text << ", level " << level + 1 << " in " << info->bestTimes[level] << " s with "
                     << info->numStars.at(level) << " stars";
    }
    return text.str();
}

class LoggedInTutorialJourney : public TutorialWalk {
protected:
    void SetUp() override {
        TutorialWalk::SetUp();
        ASSERT_TRUE(deployment.start("nova")) << deployment.server.logText();
    }
    void TearDown() override {
        AvatarCache::clear();
        TutorialWalk::TearDown();
        e2d::HttpClient::destroyInstance();
        deployment.restore();
        UserInfo::getInstance()->logout();
    }

    // A fresh install up to the menu, logged in there as a new account; the
    // question whether to upload the guest's progress is answered NO.
    void logInAsANewAccount() {
        AppConst::tutorStep = AppConst::tutorNextStep = 0;
        launch();
        ASSERT_TRUE(runUntil(
            20 * FRAMES_PER_SECOND, [&] { return menuLayer() != nullptr; }, true));
        MenuLayer* menu = menuLayer();
        tap(menu->getGoogleButton());
        ASSERT_TRUE(runUntil(
            20 * FRAMES_PER_SECOND, [&] { return messageBoxes(menu).size() == 1; }, true))
            << deployment.server.logText();
        MessagePopup* question = messageBoxes(menu).front();
        ASSERT_EQ(messageText(question), AppConst::MESS_SYNC_DATA) << "a new account is asked for the upload";
        tap(messageButton(question, 1));
        ASSERT_TRUE(messageBoxes(menu).empty());
    }
    // The user data fetched afresh from the server into a profile emptied first.
    void readBackFromTheServer() {
        UserInfo& user = *UserInfo::getInstance();
        user.gold = -1;
        user.craftId = user.bulletId = -1;
        user.ownedCrafts.clear();
        user.ownedBullets.clear();
        user.scoreInfos.clear();
        const int repliesBefore = countLogged("AppConnection::getUserInfo gold:");
        AppConnection::getInstance()->getUserInfo();
        ASSERT_TRUE(runUntil(
            20 * FRAMES_PER_SECOND,
            [&] { return countLogged("AppConnection::getUserInfo gold:") > repliesBefore; }, true));
    }

    LocalServerDeployment deployment;
};

TEST_F(LoggedInTutorialJourney, ANewAccountIsLedThroughEveryStepOnceAndTheServerHoldsIt) {
    logInAsANewAccount();
    UserInfo& user = *UserInfo::getInstance();
    ASSERT_TRUE(user.loggedIn);
    ASSERT_TRUE(user.tutorialActive) << "the server says the account is new";
    startFromMenu();
    walkToTheGuide();
    EXPECT_EQ(countLogged("method=rift_buyitem"), 2) << "both purchases went to the server";
    EXPECT_EQ(countLogged("method=rift_equipitem"), 2) << "and both equips";
    startAndWin();
    EXPECT_TRUE(logged("method=rift_sendscore")) << "the result came from the server";
    const std::string held = progressText(user);

    // A restart: a new process reads the store, and its start-up asks the server for the user data.
    restartStore();
    AppConnection::destroyInstance();
    game_test::capturedLog().clear();
    launchToMap();
    EXPECT_TRUE(logged("AppConnection::getUserInfo gold:"));
    EXPECT_TRUE(user.loggedIn);
    EXPECT_FALSE(user.tutorialActive) << "the server still calls the account new, the device knows better";
    EXPECT_EQ(tutorial(), nullptr);
    EXPECT_EQ(progressText(user), held) << "what the start-up fetched";
    screenshot("17-map-after-restart");

    readBackFromTheServer();
    EXPECT_EQ(progressText(user), held) << "what the server holds";
    EXPECT_FALSE(user.tutorialActive);
}

} // namespace
} // namespace scenario
