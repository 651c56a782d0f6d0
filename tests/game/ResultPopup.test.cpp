/*
 * Creates result popups from a filled-in ResultInfo and reads back the stars, texts, label
 * positions and buttons they end up with. The fixture starts a headless app and loads the sheets
 * before a popup is made. The helpers find stars and labels by type among the popup's direct
 * children, so the tests need no access to how the popup stores them. The popups are never put in
 * a scene: what is checked is there as soon as create returns.
 */
#include "game/ResultPopup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "data/AppConst.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "game/Star.h"
#include "support/HeadlessApp.h"
#include "ui/loading/ResourceLoader.h"

namespace {

using kt_game_skyrift::AppConst;
using kt_game_skyrift::ResultInfo;
using kt_game_skyrift::ResultPopup;
using kt_game_skyrift::Star;
using testing::Contains;

class ResultPopupTest : public testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<e2d::test::HeadlessApp>();
        e2d::FileUtils::getInstance().setSearchPaths(kt_game_skyrift::AppDelegate::searchPaths());
        kt_game_skyrift::ResourceLoader::loadSpriteSheets();
    }

    // Every win is for galaxy 2, level 4 and 75 seconds, which the tests expect as "Level 2-4" and
    // "01:15" (60 + 15).
    static ResultInfo win(int stars, int gold, int bonus) {
        ResultInfo result;
        result.galaxyId = 2;
        result.level = 4;
        result.isWin = true;
        result.stars = stars;
        result.gold = gold;
        result.bonus = bonus;
        result.time = 75;
        return result;
    }

    // The stars left to right: true where the earned picture shows.
    static std::vector<bool> starsShown(const ResultPopup& popup) {
        std::vector<Star*> stars;
        for (e2d::Node* child : popup.getChildren()) {
            if (auto* star = dynamic_cast<Star*>(child)) {
                stars.push_back(star);
            }
        }
        // The order of the children says nothing about their place on the screen, so the stars are
        // put in order by x first.
        std::sort(stars.begin(), stars.end(),
                  [](Star* a, Star* b) { return a->getPositionX() < b->getPositionX(); });
        e2d::SpriteFrame* yellow =
            e2d::SpriteFrameCache::getInstance().getSpriteFrameByName(AppConst::POPUP_RESULT_STAR_YELLOW);
        std::vector<bool> shown;
        for (Star* star : stars) {
            // Compared by pointer: a star counts as earned only if it holds the very frame the
            // cache gives for the yellow name.
            shown.push_back(star->getSpriteFrame() == yellow);
        }
        return shown;
    }

    // Direct children only, so a label deeper down, such as one inside a button, is not listed.
    static std::vector<std::string> texts(const ResultPopup& popup) {
        std::vector<std::string> out;
        for (e2d::Node* child : popup.getChildren()) {
            if (auto* label = dynamic_cast<e2d::Label*>(child)) {
                out.push_back(label->getString());
            }
        }
        return out;
    }

    std::unique_ptr<e2d::test::HeadlessApp> app;
};

struct StarsCase {
    int stars;
    std::vector<bool> shown;
};

class ResultStars : public ResultPopupTest, public testing::WithParamInterface<StarsCase> {};

TEST_P(ResultStars, EarnedStarsFromTheLeft) {
    ResultInfo result = win(GetParam().stars, 20, 3);
    ResultPopup* popup = ResultPopup::create(result);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(starsShown(*popup), GetParam().shown);
}

// A win always has three stars, and those not earned show another picture. With none earned the
// list is three times false, not empty as it is for a loss.
INSTANTIATE_TEST_SUITE_P(Counts, ResultStars,
                         testing::Values(StarsCase{0, {false, false, false}},
                                         StarsCase{1, {true, false, false}},
                                         StarsCase{2, {true, true, false}},
                                         StarsCase{3, {true, true, true}}));

TEST_F(ResultPopupTest, ZeroBonusShowsAsZeroAndTheTotalIsTheGold) {
    ResultInfo result = win(1, 35, 0);
    ResultPopup* popup = ResultPopup::create(result);
    ASSERT_NE(popup, nullptr);
    const std::vector<std::string> shown = texts(*popup);
    EXPECT_THAT(shown, Contains("Level 2-4"));
    EXPECT_THAT(shown, Contains("01:15"));
    // This has to be the bonus, as the gold and the total are not zero here.
    EXPECT_THAT(shown, Contains("0"));
    EXPECT_EQ(popup->totalLabel->getString(), "35");
    EXPECT_EQ(popup->totalLabel->getLocalZOrder(), 10);
}

TEST_F(ResultPopupTest, ValuesAreLeftAlignedBesideTheInfoPanel) {
    // Gold and bonus differ in length on purpose: labels lined up by their centres would have
    // different left edges and fail.
    ResultInfo result = win(3, 1500, 12);
    ResultPopup* popup = ResultPopup::create(result);
    std::vector<float> leftEdges;
    for (e2d::Node* child : popup->getChildren()) {
        auto* label = dynamic_cast<e2d::Label*>(child);
        // Leaves out empty labels and the title; rfind from position 0 tests whether the text
        // starts with "Level".
        if (label && !label->getString().empty() && label->getString().rfind("Level", 0) != 0) {
            // The position is the label's centre: at x 200 with a width of 60, the left edge is
            // 170.
            leftEdges.push_back(label->getPositionX() - label->getContentSize().width / 2);
        }
    }
    // Stops here if a value is missing, which also keeps front() below from being called on an
    // empty list.
    ASSERT_EQ(leftEdges.size(), 4u) << "time, gold, bonus and total";
    for (float left : leftEdges) {
        EXPECT_NEAR(left, leftEdges.front(), 1e-3f);
    }
}

TEST_F(ResultPopupTest, ALossHasNoStarsNoValuesAndOnlyReplayAndExit) {
    ResultInfo result;
    result.isWin = false;
    ResultPopup* popup = ResultPopup::create(result);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(starsShown(*popup).empty());
    EXPECT_TRUE(texts(*popup).size() <= 1u) << "only the (empty) title";
    EXPECT_NE(popup->getReplayButton(), nullptr);
    EXPECT_NE(popup->getExitButton(), nullptr);
    // The next button is not made at all after a loss, so its getter gives null and callers must
    // check it. The close button does exist and is only hidden.
    EXPECT_EQ(popup->getNextButton(), nullptr);
    EXPECT_FALSE(popup->getCloseButton()->isVisible());
    EXPECT_EQ(popup->getPanelSize(), e2d::Size(418, 470));
}

} // namespace
