// Pause, resume, replay, next and exit, each reaching what the game layer
// and the controller make of it.
#include "GameScenario.h"
#include "PopupQuery.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "ui/map/MapScene.h"

namespace scenario {
namespace {

// These tests drive a level through its buttons, the back key and the pause event, then check the
// manager's state, the popups in the layer and the running scene. A level has to pass startPlaying
// before it can be paused. winQuickly and loseQuickly rig the hit points, let the level really
// play to its end, and return once the result popup has had time to appear. The manager outlives
// each scene, so its gameLayer shows whether a level was released or a new one took over.
class PauseAndNavigation : public GameScenario {
protected:
    void enterSlowMode() { app->touchEnded(finger); }

    void tapPauseButton() { app->tap(e2d::test::HeadlessApp::centerOf(*layer().pauseButton)); }

    // A quick win: the boss is made fragile and the craft sits under it.
    void winQuickly() {
        // The HUD is given the boss's number separately, so both are set to keep the bar in step
        // with the real hit points.
        boss().hp = 10;
        hud().setBossHP(10);
        // The predicate also steers: while the level plays, it moves the craft back under the
        // boss's current x, so the shots keep following a moving target. The limit is 30 seconds'
        // worth of frames.
        ASSERT_TRUE(runUntil(30 * FRAMES_PER_SECOND, [&] {
            if (manager().state == STATE_PLAYING) {
                steerTo(e2d::Vec2(boss().getPositionX(), VisibleRect::bottom().y + 120));
            }
            return manager().state == STATE_ENDED;
        }));
        // The level also reaches STATE_ENDED on a loss, so the outcome is checked separately. A
        // failed ASSERT leaves only this helper, and the calling test then stops at its own check
        // for the popup.
        ASSERT_TRUE(manager().isWin);
        app->touchEnded(finger);
        // Callers look for the result popup right after this, so the wait has to cover the delay
        // before it opens.
        app->advanceSeconds(3.6f);
    }

    void loseQuickly() {
        // With this many hit points the boss cannot fall first, while 5 for the craft makes the
        // loss come soon.
        boss().hp = 1000000;
        craft().hp = 5;
        hud().setCraftHP(5);
        ASSERT_TRUE(runUntil(120 * FRAMES_PER_SECOND, [&] { return manager().state == STATE_ENDED; }));
        ASSERT_FALSE(manager().isWin);
        app->touchEnded(finger);
        app->advanceSeconds(3.6f);
    }
};

TEST_F(PauseAndNavigation, PauseButtonAndResume) {
    open(level(1, 1));
    startPlaying();
    enterSlowMode();
    tapPauseButton();
    EXPECT_EQ(manager().state, STATE_PAUSED);
    ASSERT_EQ(countPopups<PausePopup>(layer()), 1);
    EXPECT_TRUE(layer().inputBlocked);

    // Nothing moves and the clock stands while paused.
    const int turn = manager().turn;
    const int seconds = hud().seconds;
    // Two full seconds, so a clock still running would have moved on by at least one.
    app->advanceSeconds(2.0f);
    EXPECT_EQ(manager().turn, turn);
    EXPECT_EQ(hud().seconds, seconds);
    // Touches beneath the popup do nothing.
    app->touchBegan(e2d::Vec2(240, 60));
    // Play resumes from a touch only through the popup's own button, so the state must still be
    // paused here.
    app->touchEnded(e2d::Vec2(240, 60));
    EXPECT_EQ(manager().state, STATE_PAUSED);

    PausePopup* popup = findPopup<PausePopup>(layer());
    app->tap(e2d::test::HeadlessApp::centerOf(*popup->getResumeButton()));
    EXPECT_EQ(countPopups<PausePopup>(layer()), 0) << "the popup is gone before play resumes";
    EXPECT_EQ(manager().state, STATE_PLAYING);
    EXPECT_FALSE(layer().inputBlocked);
    // Just over one second: a count restarted at the resume gives exactly one tick.
    app->advanceSeconds(1.05f);
    EXPECT_EQ(hud().seconds, seconds + 1) << "a fresh second starts at the resume";
}

TEST_F(PauseAndNavigation, BackKeyPausesOnlyDuringPlay) {
    open(level(1, 1));
    app->pressBack();
    EXPECT_EQ(countPopups<PausePopup>(layer()), 0) << "ignored during the boss's entry";
    startPlaying();
    app->pressBack();
    EXPECT_EQ(manager().state, STATE_PAUSED);
    EXPECT_EQ(countPopups<PausePopup>(layer()), 1);
    app->pressBack();
    EXPECT_EQ(countPopups<PausePopup>(layer()), 1) << "a second back key does nothing";
}

TEST_F(PauseAndNavigation, ThePauseEventPausesOnlyARunningLevel) {
    auto pauseEvent = [] {
        // Goes through the engine's event dispatcher, as opposed to the back key or the button,
        // and the checks follow with no frame in between.
        e2d::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(AppConst::EVENT_PAUSE_GAME);
    };
    open(level(1, 1));
    pauseEvent();
    EXPECT_EQ(countPopups<PausePopup>(layer()), 0) << "ignored during the boss's entry";
    startPlaying();
    pauseEvent();
    EXPECT_EQ(manager().state, STATE_PAUSED);
    pauseEvent();
    EXPECT_EQ(countPopups<PausePopup>(layer()), 1) << "already paused";

    findPopup<PausePopup>(layer())->resumeClicked(nullptr, e2d::ui::Widget::TouchEventType::ENDED);
    ASSERT_EQ(manager().state, STATE_PLAYING);
    // The boss keeps its normal strength here, because the test needs the level to be over and not
    // a particular outcome.
    craft().hp = 5;
    ASSERT_TRUE(runUntil(120 * FRAMES_PER_SECOND, [&] { return manager().state == STATE_ENDED; }));
    pauseEvent();
    EXPECT_EQ(manager().state, STATE_ENDED) << "a finished level cannot be resumed into play";
    EXPECT_EQ(countPopups<PausePopup>(layer()), 0);
}

TEST_F(PauseAndNavigation, HidingTheLoadingPanelWhenItIsNotShownLeavesThePauseInPlace) {
    open(level(1, 1));
    startPlaying();
    app->pressBack();
    ASSERT_EQ(countPopups<PausePopup>(layer()), 1);
    // The pause popup and the loading panel share inputBlocked, so hiding a panel that is not up
    // must not clear the block the popup holds.
    layer().hideLoading();
    EXPECT_TRUE(layer().inputBlocked) << "the pause popup is still up";
    // A second probe of the same rule: if the pause had been undone, this key would open another
    // popup.
    app->pressBack();
    EXPECT_EQ(countPopups<PausePopup>(layer()), 1);

    // Shown and hidden for real, it blocks and then frees the screen.
    PausePopup* popup = findPopup<PausePopup>(layer());
    app->tap(e2d::test::HeadlessApp::centerOf(*popup->getResumeButton()));
    ASSERT_FALSE(layer().inputBlocked);
    layer().showLoading();
    EXPECT_TRUE(layer().inputBlocked);
    layer().hideLoading();
    EXPECT_FALSE(layer().inputBlocked);
    // The flag alone could be cleared with a node left behind, so the empty popup layer is checked
    // too.
    EXPECT_EQ(layer().popupLayer->getChildrenCount(), 0u);
}

TEST_F(PauseAndNavigation, BackKeyAfterTheEndDoesNothing) {
    open(level(1, 1));
    startPlaying();
    craft().hp = 5;
    // Either a win or a loss will do, as only the ended state matters to the back key.
    ASSERT_TRUE(runUntil(120 * FRAMES_PER_SECOND, [&] { return manager().state == STATE_ENDED; }));
    app->pressBack();
    EXPECT_EQ(countPopups<PausePopup>(layer()), 0);
    EXPECT_EQ(manager().state, STATE_ENDED);
}

TEST_F(PauseAndNavigation, ExitFromThePausePopupLeavesForTheMap) {
    open(level(1, 1));
    startPlaying();
    app->pressBack();
    PausePopup* popup = findPopup<PausePopup>(layer());
    ASSERT_NE(popup, nullptr);
    app->tap(e2d::test::HeadlessApp::centerOf(*popup->getExitButton()));

    EXPECT_TRUE(logged("GameLayer::EXIT GAME"));
    EXPECT_EQ(manager().state, STATE_READY);
    EXPECT_TRUE(manager().objects.empty());
    // The manager lets go of the layer during the tap itself, while the map becomes the running
    // scene only after the next frame.
    EXPECT_EQ(manager().gameLayer, nullptr);
    app->advance(1);
    EXPECT_NE(dynamic_cast<MapScene*>(app->runningScene()), nullptr);
}

TEST_F(PauseAndNavigation, ReplayFromALossOpensAFreshSceneOfTheSameLevel) {
    GameScene* played = open(level(1, 1));
    startPlaying();
    loseQuickly();
    ResultPopup* popup = findPopup<ResultPopup>(layer());
    ASSERT_NE(popup, nullptr);
    app->tap(e2d::test::HeadlessApp::centerOf(*popup->getReplayButton()));
    app->advance(1);

    ASSERT_NE(scene(), nullptr);
    // The level numbers are the same as before, so only the scene's identity shows that it was
    // opened anew.
    EXPECT_NE(scene(), played);
    EXPECT_EQ(layer().levelInfo.galaxyId, 1);
    EXPECT_EQ(layer().levelInfo.level, 1);
    EXPECT_EQ(manager().state, STATE_READY) << "the new boss flies in first";
    // The manager now holds the new scene's layer and not the one that was lost.
    EXPECT_EQ(manager().gameLayer, &layer());
}

TEST_F(PauseAndNavigation, NextFromAWinOpensTheFollowingLevel) {
    GameScene* played = open(level(1, 1));
    startPlaying();
    winQuickly();
    ResultPopup* popup = findPopup<ResultPopup>(layer());
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->getNextButton(), nullptr);
    app->tap(e2d::test::HeadlessApp::centerOf(*popup->getNextButton()));
    app->advance(1);

    ASSERT_NE(scene(), nullptr);
    EXPECT_NE(scene(), played);
    EXPECT_EQ(layer().levelInfo.galaxyId, 1);
    // Level 1-1 leads to 1-2 within the same galaxy.
    EXPECT_EQ(layer().levelInfo.level, 2);
    EXPECT_EQ(manager().state, STATE_READY);
}

TEST_F(PauseAndNavigation, NextAfterTheLastOpenLevelLeavesForTheMap) {
    // The steps match the previous test up to the Next button; only the starting level differs,
    // and with it where the button leads.
    open(level(1, 10));
    startPlaying();
    winQuickly();
    ResultPopup* popup = findPopup<ResultPopup>(layer());
    ASSERT_NE(popup, nullptr);
    app->tap(e2d::test::HeadlessApp::centerOf(*popup->getNextButton()));
    app->advance(1);
    EXPECT_TRUE(logged("next level 3"));
    // No new game scene takes over here, so the manager is left without a layer, unlike after
    // Replay or an ordinary Next.
    EXPECT_EQ(manager().gameLayer, nullptr);
    EXPECT_EQ(manager().state, STATE_READY);
    EXPECT_NE(dynamic_cast<MapScene*>(app->runningScene()), nullptr);
}

TEST_F(PauseAndNavigation, ExitFromTheResultPopupLeavesForTheMap) {
    open(level(1, 1));
    startPlaying();
    loseQuickly();
    ResultPopup* popup = findPopup<ResultPopup>(layer());
    ASSERT_NE(popup, nullptr);
    app->tap(e2d::test::HeadlessApp::centerOf(*popup->getExitButton()));
    // The same log line as for the exit from the pause popup, here reached from a level that has
    // already ended.
    EXPECT_TRUE(logged("GameLayer::EXIT GAME"));
    EXPECT_EQ(manager().gameLayer, nullptr);
    app->advance(1);
    EXPECT_NE(dynamic_cast<MapScene*>(app->runningScene()), nullptr);
}

} // namespace
} // namespace scenario
