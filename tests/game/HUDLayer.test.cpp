/*
 * Drives a HUD layer inside a headless app and reads back its health bars, clock, level and gold
 * texts. The fixture starts the app, loads the sheets, creates the layer and runs a scene that
 * holds it, so a test body begins with a live HUD. Bar and text tests call the layer and look at
 * its widgets at once. Clock tests have to advance the app between calls, because the count moves
 * with the running scene and not with the calls themselves.
 */
#include "game/HUDLayer.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/AppDelegate.h"
#include "data/UserInfo.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "support/HeadlessApp.h"
#include "ui/loading/ResourceLoader.h"

namespace {

using kt_game_skyrift::HUDLayer;

// A HUD in a running headless scene, with the game's sheets loaded.
class HUDLayerTest : public testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<e2d::test::HeadlessApp>();
        e2d::FileUtils::getInstance().setSearchPaths(kt_game_skyrift::AppDelegate::searchPaths());
        kt_game_skyrift::ResourceLoader::loadSpriteSheets();
        e2d::Scene* scene = e2d::Scene::create();
        hud = HUDLayer::create();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use hud
        // without checking it again.
        ASSERT_NE(hud, nullptr);
        scene->addChild(hud);
        app->runScene(scene);
    }

    std::unique_ptr<e2d::test::HeadlessApp> app;
    // Not owned here: the layer is a child of the running scene.
    HUDLayer* hud = nullptr;
};

struct BarCase {
    int max;
    int hp;
    float percent;
    bool visible;
};

class HUDBars : public HUDLayerTest, public testing::WithParamInterface<BarCase> {};

TEST_P(HUDBars, PercentOfTheMaximumAndHiddenAtZero) {
    const BarCase& c = GetParam();
    // Both bars get the same maximum and value, so one row checks them together. Setting a maximum
    // has to fill the bar before any update arrives.
    hud->setBossHP(c.max);
    hud->setCraftHP(c.max);
    EXPECT_FLOAT_EQ(hud->bossHpBar->getPercent(), 100.0f);
    hud->updateBossHP(c.hp);
    hud->updateCraftHP(c.hp);
    EXPECT_NEAR(hud->bossHpBar->getPercent(), c.percent, 1e-4f);
    EXPECT_NEAR(hud->craftHpBar->getPercent(), c.percent, 1e-4f);
    EXPECT_EQ(hud->bossHpBar->isVisible(), c.visible);
    EXPECT_EQ(hud->craftHpBar->isVisible(), c.visible);
}

// The rows rule out whole-number division: 1 of 1200 is 0.0833 percent and must stay visible, and
// 2 of 3 is 66.67, not 66. Only 0 hides a bar.
INSTANTIATE_TEST_SUITE_P(Cases, HUDBars,
                         testing::Values(BarCase{600, 600, 100, true}, BarCase{600, 150, 25, true},
                                         BarCase{1200, 1, 100.0f / 1200, true}, BarCase{100, 95, 95, true},
                                         BarCase{3, 2, 66.666667f, true}, BarCase{600, 0, 0, false}));

TEST_F(HUDLayerTest, SettingTheMaximumShowsAHiddenBarFullAgain) {
    hud->setBossHP(100);
    hud->updateBossHP(0);
    ASSERT_FALSE(hud->bossHpBar->isVisible());
    hud->setBossHP(200);
    EXPECT_TRUE(hud->bossHpBar->isVisible());
    EXPECT_FLOAT_EQ(hud->bossHpBar->getPercent(), 100.0f);
}

TEST_F(HUDLayerTest, BarsFillFromOppositeSides) {
    EXPECT_EQ(hud->bossHpBar->getDirection(), e2d::ui::LoadingBar::Direction::LEFT);
    EXPECT_EQ(hud->craftHpBar->getDirection(), e2d::ui::LoadingBar::Direction::RIGHT);
}

struct ClockCase {
    int seconds;
    const char* text;
};

class HUDClock : public HUDLayerTest, public testing::WithParamInterface<ClockCase> {};

TEST_P(HUDClock, ShowsMinutesAndSecondsAndHoursFromOneHour) {
    hud->startTimer();
    // Set after startTimer, which puts the count back to zero. One second short plus one tick
    // gives the wanted value: 3599 becomes 3600, where the text grows from "59:59" to "01:00:00".
    hud->seconds = GetParam().seconds - 1;
    app->advanceSeconds(1.0f);
    EXPECT_EQ(hud->getTime(), GetParam().seconds);
    EXPECT_EQ(hud->timeLabel->getString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Texts, HUDClock,
                         testing::Values(ClockCase{1, "00:01"}, ClockCase{59, "00:59"},
                                         ClockCase{60, "01:00"}, ClockCase{3599, "59:59"},
                                         ClockCase{3600, "01:00:00"}));

TEST_F(HUDLayerTest, ClockCountsWholeSecondsOfItsOwnSchedule) {
    hud->startTimer();
    EXPECT_EQ(hud->getTime(), 0);
    // 55 frames fall short of the first tick and 65 are past it, so the test does not depend on
    // the exact frame of the tick.
    app->advance(55);
    EXPECT_EQ(hud->getTime(), 0);
    app->advance(10);
    EXPECT_EQ(hud->getTime(), 1);
    app->advanceSeconds(10.0f);
    EXPECT_EQ(hud->getTime(), 11) << "one tick per second, never two in a frame";
    hud->stopTimer();
    app->advanceSeconds(3.0f);
    EXPECT_EQ(hud->getTime(), 11);
    hud->startTimer();
    EXPECT_EQ(hud->getTime(), 0) << "a start counts from zero";
}

TEST_F(HUDLayerTest, PauseDropsThePartOfASecondAlreadyRun) {
    hud->startTimer();
    // Leaves 0.9 of a second run since the twelfth tick. Were that part kept over the pause, 0.95
    // more would make 1.85 and the clock would already show 13.
    app->advanceSeconds(12.9f);
    ASSERT_EQ(hud->getTime(), 12);
    hud->pauseTimer();
    app->advanceSeconds(5.0f);
    EXPECT_EQ(hud->getTime(), 12);
    hud->resumeTimer();
    app->advanceSeconds(0.95f);
    EXPECT_EQ(hud->getTime(), 12) << "13 only a full second after the resume";
    app->advanceSeconds(0.1f);
    EXPECT_EQ(hud->getTime(), 13);
}

TEST_F(HUDLayerTest, LevelAndGoldTexts) {
    hud->updateLevel(2, 7);
    EXPECT_EQ(hud->levelLabel->getString(), "2-7");
    // updateGold takes no amount; it shows what the shared UserInfo holds, so the gold is set
    // first.
    kt_game_skyrift::UserInfo::getInstance()->gold = 4321;
    const float xBefore = hud->goldLabel->getPositionX();
    const float widthBefore = hud->goldLabel->getContentSize().width;
    hud->updateGold();
    EXPECT_EQ(hud->goldLabel->getString(), "4321");
    // Re-placed from the icon's unscaled width: a little further right than
    // the initial placement with the same text width would be.
    const float widthAfter = hud->goldLabel->getContentSize().width;
    // The label is placed by its centre, so half of the text's growth keeps its left edge still,
    // and the icon adds 0.15 of its width. With an icon 40 wide and text 20 wider, the shift is 6
    // + 10 = 16.
    const float expectedShift =
        hud->goldIcon->getContentSize().width * 0.3f / 2 + (widthAfter - widthBefore) / 2;
    EXPECT_NEAR(hud->goldLabel->getPositionX() - xBefore, expectedShift, 1e-3f);
}

} // namespace
