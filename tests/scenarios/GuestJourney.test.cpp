// A guest's whole visit, through the screens' own buttons and the back key:
// loading, menu, map, level 1-1 flown by the autoplay pilot to a win, the
// result, the map with level 2 open and level 1's stars, the menu again and
// the quit question.
#include "ScreenJourney.h"
#include "data/UserInfo.h"
#include "game/GameLayer.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "game/ResultPopup.h"
#include "tools/Pilot.h"
#include "ui/map/CircleSprite.h"

namespace scenario {
namespace {

// Walks one guest session from start to quit in a single test, where each screen is reached
// through a control or key of the one before. The steps depend on each other: the win in level 1-1
// yields the stars that the map must show as saved, and also opens level 2. Layers are looked up
// again after a change of scene, and a null result means that the expected screen did not come up.
class GuestJourney : public ScreenJourney {
protected:
    GameLayer* gameLayer() const {
        auto* scene = dynamic_cast<GameScene*>(app->runningScene());
        return scene ? scene->gameLayer : nullptr;
    }
    // Looks at the popup layer's direct children and gives null until the result has been shown.
    ResultPopup* resultPopup(GameLayer& layer) const {
        for (e2d::Node* child : layer.popupLayer->getChildren())
            if (auto* popup = dynamic_cast<ResultPopup*>(child)) return popup;
        return nullptr;
    }
};

TEST_F(GuestJourney, FromLoadingToQuitThroughTheScreensOwnButtons) {
    savedPlayer();
    launch();
    app->advance(40);
    screenshot("1-loading");
    ASSERT_TRUE(runUntil(3 * FRAMES_PER_SECOND, [&] { return menuLayer() != nullptr; }));
    EXPECT_FALSE(logged("rift_getuserinfo")) << "a guest start does not call the server";
    app->advance(1);
    screenshot("2-menu");

    MenuLayer& menu = *menuLayer();
    EXPECT_NE(menu.getFacebookButton(), nullptr) << "a guest is offered the logins";
    tap(menu.getStartButton());
    app->advance(1);
    ASSERT_NE(mapLayer(), nullptr);
    screenshot("3-map");

    MapLayer* map = mapLayer();
    EXPECT_EQ(map->getDailyGiftButton(), nullptr) << "no online row for a guest";
    CircleSprite* first = map->findLevel(1, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getButtonState(), CURRENT);
    // The first tap selects the level and opens its info; a second tap on the same button is
    // needed to leave the map.
    tap(first->getLevelButton());
    EXPECT_TRUE(first->isInfoVisible());
    screenshot("4-map-level-1-selected");
    tap(first->getLevelButton());
    app->advance(1);
    GameLayer* game = gameLayer();
    ASSERT_NE(game, nullptr) << "the second tap starts the level";
    EXPECT_EQ(game->levelInfo.galaxyId, 1);
    EXPECT_EQ(game->levelInfo.level, 1);

    flyToTheEnd(*game);
    ASSERT_EQ(GameManager::getInstance()->state, STATE_ENDED);
    ASSERT_TRUE(GameManager::getInstance()->isWin) << "the pilot wins level 1-1";
    app->touchEnded(e2d::Vec2(240, 200));
    // The popup does not come with the end of the level, so 3.6 s, or 216 frames, pass before it
    // is looked for.
    app->advanceSeconds(3.6f);
    ResultPopup* result = resultPopup(*game);
    ASSERT_NE(result, nullptr);
    screenshot("5-result");
    // Kept here to compare with the saved score once the map is back.
    const int stars = GameManager::getInstance()->result.stars;
    EXPECT_GE(stars, 1);

    tap(result->getExitButton());
    app->advance(1);
    map = mapLayer();
    ASSERT_NE(map, nullptr) << "exit leads back to the map";
    CircleSprite* cleared = map->findLevel(1, 1);
    CircleSprite* second = map->findLevel(1, 2);
    EXPECT_EQ(cleared->getButtonState(), PASSED);
    EXPECT_EQ(second->getButtonState(), CURRENT) << "level 2 unlocked";
    tap(cleared->getLevelButton());
    EXPECT_TRUE(cleared->isInfoVisible());
    screenshot("6-map-after-win");
    // Galaxies are looked up by their number but the stars count from 0, so level 1 of galaxy 1 is
    // entry 0 under key 1.
    EXPECT_EQ(UserInfo::getInstance()->scoreInfos[1]->numStars[0], stars);

    app->pressBack();
    app->advance(1);
    ASSERT_NE(menuLayer(), nullptr) << "the back key leads from the map to the menu";
    // Back on the menu asks before it quits; the director ends only after button 0 of the box is
    // tapped.
    app->pressBack();
    app->advance(1);
    std::vector<MessagePopup*> boxes = messageBoxes(menuLayer());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(messageText(boxes[0]), AppConst::MESS_QUIT);
    screenshot("7-quit-question");
    tap(messageButton(boxes[0], 0));
    EXPECT_TRUE(e2d::Director::getInstance()->isEnding()) << "OK quits";
    EXPECT_FALSE(AppConnection::hasInstance()) << "the connection is destroyed on the way out";
}

} // namespace
} // namespace scenario
