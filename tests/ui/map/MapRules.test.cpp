// The galaxy map's decisions, case by case.
#include "ui/map/MapRules.h"

#include <gtest/gtest.h>

#include "data/AppConst.h"

namespace kt_game_skyrift {
namespace {

// A level is passed up to currentLevel, current at currentLevel + 1 and locked beyond. With 3
// cleared, levels 1 to 3 are green, 4 is yellow and 5 is white. With -1 the current one would be
// level 0, which does not exist, so all stay locked. With 10 of 10, level 10 is simply passed.
TEST(MapRulesTest, LevelStatesAndTheirPictures) {
    const struct {
        int level, currentLevel;
        StateButton state;
        const char* picture;
    } cases[] = {
        // A galaxy not opened yet (-1): every level white.
        {1, -1, LOCKED, "map/lv_white.png"},
        {2, -1, LOCKED, "map/lv_white.png"},
        // Opened with nothing cleared: level 1 is the one to play.
        {1, 0, CURRENT, "map/lv_yellow.png"},
        {2, 0, LOCKED, "map/lv_white.png"},
        {1, 3, PASSED, "map/lv_green.png"},
        {3, 3, PASSED, "map/lv_green.png"},
        {4, 3, CURRENT, "map/lv_yellow.png"},
        {5, 3, LOCKED, "map/lv_white.png"},
        {10, 10, PASSED, "map/lv_green.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " of " + std::to_string(c.currentLevel));
        EXPECT_EQ(MapRules::levelState(c.level, c.currentLevel), c.state);
        EXPECT_STREQ(MapRules::levelPicture(c.state), c.picture);
    }
}

// A piece k is gold only when k is below currentLevel, not equal to it: 1 of 2 is gold, but 1 of 1
// and 2 of 2 are white. White is also partly transparent, with an alpha of 200.
TEST(MapRulesTest, PathIsGoldUpToTheLastClearedLevel) {
    const e2d::Color4B gold(241, 222, 13, 255);
    const e2d::Color4B white(255, 255, 255, 200);
    const struct {
        int k, currentLevel;
        e2d::Color4B colour;
    } cases[] = {
        {1, -1, white}, {1, 0, white}, {1, 1, white}, {1, 2, gold},
        {2, 2, white},  {8, 9, gold},  {9, 10, gold},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.k) + " of " + std::to_string(c.currentLevel));
        EXPECT_EQ(MapRules::pathColor(c.k, c.currentLevel), c.colour);
    }
}

// The first argument is the galaxy and the second the highest unlocked one; a galaxy is veiled
// only when its number is greater.
TEST(MapRulesTest, GalaxiesBeyondTheUnlockedOneAreVeiled) {
    EXPECT_FALSE(MapRules::isVeiled(1, 1));
    EXPECT_TRUE(MapRules::isVeiled(2, 1));
    EXPECT_TRUE(MapRules::isVeiled(3, 1));
    EXPECT_FALSE(MapRules::isVeiled(2, 3));
}

TEST(MapRulesTest, TwoTapRuleWithItsPlayChecks) {
    using Tap = MapRules::Tap;
    // state, selected, tutorial, step, owns craft, owns bullet, craft, bullet
    const struct {
        // The rows pin the order of the checks. A locked level is ignored before anything else,
        // then the tutorial may refuse the tap, and a first tap only selects. On the second tap
        // ownership comes before equipment: a missing craft or bullet type leads to the shop even
        // when the other is equipped. An equipped value of 0 means none.
        MapRules::TapContext context;
        Tap tap;
        const char* why;
    } cases[] = {
        {{LOCKED, false, false, 0, true, true, 1, 1}, Tap::IGNORED, "a white level does nothing"},
        {{LOCKED, true, false, 0, true, true, 1, 1}, Tap::IGNORED, "not even selected"},
        {{CURRENT, false, false, 0, true, true, 1, 1}, Tap::SELECTED, "first tap shows the information"},
        {{PASSED, false, false, 0, true, true, 1, 1}, Tap::SELECTED, "green levels too"},
        {{CURRENT, true, false, 0, true, true, 1, 1}, Tap::START, "second tap starts"},
        {{PASSED, true, false, 0, false, false, 0, 0}, Tap::NEED_SHOP, "nothing owned"},
        {{PASSED, true, false, 0, true, false, 1, 0}, Tap::NEED_SHOP, "a craft but no bullet type"},
        {{PASSED, true, false, 0, false, true, 0, 1}, Tap::NEED_SHOP, "a bullet type but no craft"},
        {{PASSED, true, false, 0, true, true, 0, 0}, Tap::NEED_EQUIP, "owned, nothing equipped"},
        {{PASSED, true, false, 0, true, true, 2, 0}, Tap::NEED_EQUIP, "no bullet type equipped"},
        {{PASSED, true, false, 0, true, true, 0, 3}, Tap::NEED_EQUIP, "no craft equipped"},
        {{CURRENT, false, true, 5, true, true, 1, 1}, Tap::IGNORED, "the tutorial is elsewhere"},
        {{CURRENT, false, true, 12, true, true, 1, 1}, Tap::SELECTED, "the tutorial asks for the first tap"},
        {{CURRENT, true, true, 13, true, true, 1, 1}, Tap::START, "and then the second"},
        {{LOCKED, false, true, 12, true, true, 1, 1}, Tap::IGNORED, "locked even in the tutorial"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(MapRules::levelTap(c.context), c.tap);
    }
}

// Pages count from one here. The previous arrow needs a page above 1 and the next arrow a page
// below the count, so a single page shows neither.
TEST(MapRulesTest, ArrowsHideAtTheEndsAndPagesClamp) {
    const struct {
        int page, count;
        bool previous, next;
    } cases[] = {
        {1, 1, false, false}, {1, 2, false, true}, {2, 2, true, false},
        {1, 3, false, true},  {2, 3, true, true},  {3, 3, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + "/" + std::to_string(c.count));
        const MapRules::Arrows arrows = MapRules::arrows(c.page, c.count);
        EXPECT_EQ(arrows.previous, c.previous);
        EXPECT_EQ(arrows.next, c.next);
    }
    // A step past either end stays on the same page, so the result can be used as a page number
    // without another check.
    EXPECT_EQ(MapRules::nextPage(3, 3), 3);
    EXPECT_EQ(MapRules::nextPage(1, 3), 2);
    EXPECT_EQ(MapRules::previousPage(1), 1);
    EXPECT_EQ(MapRules::previousPage(3), 2);
}

// Hours appear only from 3600 seconds on: 3599 gives "59:59" and 3600 gives "01:00:00". 3661 is
// one hour, one minute and one second. Each field has two digits.
TEST(MapRulesTest, SpinCountdownTexts) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {
        {3661, "01:01:01"}, {59, "00:59"}, {3600, "01:00:00"},
        {3599, "59:59"},    {1, "00:01"},  {86399, "23:59:59"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MapRules::countdownText(c.seconds), c.text);
    }
}

} // namespace
} // namespace kt_game_skyrift
