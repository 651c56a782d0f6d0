// A new guest's first visit, through the screens' own touch handlers: the
// tutorial leads from the map's menu to the shop (first craft, first bullet
// type), back, to the inventory (equip both), back, to level 1 twice, the
// guide and start; the level is won, and after a restart the tutorial never
// shows again. A picture of every step is written to build/journey.
#include "TutorialWalk.h"

namespace scenario {
namespace {

using TutorialJourney = TutorialWalk;

TEST_F(TutorialJourney, ANewPlayerIsLedThroughEveryStepOnce) {
    launchToMap();
    UserInfo& user = *UserInfo::getInstance();
    ASSERT_TRUE(user.tutorialActive);
    EXPECT_EQ(user.gold, UserInfo::NEW_PLAYER_GOLD);
    walkToTheGuide();
    startAndWin();

    // A restart: the store read from its file, the profile loaded again.
    restartStore();
    launchToMap();
    EXPECT_FALSE(UserInfo::getInstance()->tutorialActive);
    EXPECT_EQ(tutorial(), nullptr);
    screenshot("17-map-after-restart");
}

TEST_F(TutorialJourney, LeavingMidWayStartsAgainAtTheFirstStep) {
    launchToMap();
    openMenu();
    tap(mapLayer()->getSlideMenu()->getShopButton());
    app->advance(1);
    ASSERT_NE(shop(), nullptr);
    tapIn(shop()->getShipCells().at(0)->buyButton);
    ASSERT_EQ(AppConst::tutorStep, 4);
    // A restart in the middle: the map begins at step 1, and the shop goes on with the bullets.
    restartStore();
    launchToMap();
    expectStep(1, "restart-map");
    openMenu();
    tap(mapLayer()->getSlideMenu()->getShopButton());
    app->advance(1);
    ASSERT_NE(shop(), nullptr);
    EXPECT_EQ(AppConst::tutorStep, 4);
}

TEST_F(TutorialJourney, SkippingOnTheMapFreesItAtOnceAndForGood) {
    launchToMap();
    ASSERT_NE(tutorial(), nullptr);
    tap(tutorial()->getSkipButton());
    app->advance(1);
    EXPECT_EQ(tutorial(), nullptr);
    EXPECT_FALSE(UserInfo::getInstance()->tutorialActive);
    app->pressBack();
    app->advance(1);
    EXPECT_NE(menuLayer(), nullptr) << "the back key works again";
    restartStore();
    launchToMap();
    EXPECT_EQ(tutorial(), nullptr);
}

} // namespace
} // namespace scenario
