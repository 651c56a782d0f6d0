// TutorialWalk: a new player led by the tutorial through all fourteen steps,
// on the screens' own touch handlers only: the map's menu, the shop (the first
// craft, the bullet tab, the first bullet type, back), the menu again, the
// inventory (equip both, back), level 1 twice, the guide and start; then the
// level flown to its end by the autoplay pilot.
//
// The walk is the same for a guest and for a logged-in player: after a
// purchase or an equip it waits until the loading panel is gone, which for a
// logged-in player is the server's answer and for a guest is at once. Every
// step is pictured, and at every step the skip button must leave the screen's
// own texts and buttons uncovered.
#pragma once

#include <string>
#include <vector>

#include "ScreenJourney.h"
#include "data/BulletData.h"
#include "data/CraftData.h"
#include "data/UserInfo.h"
#include "engine/scene/Sprite.h"
#include "game/GameLayer.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "game/ResultPopup.h"
#include "ui/LoadingPopup.h"
#include "ui/inventory/InventoryLayer.h"
#include "ui/inventory/InventoryScene.h"
#include "ui/inventory/UpgradeItemLayer.h"
#include "ui/map/CircleSprite.h"
#include "ui/map/MenuSlideUp.h"
#include "ui/shop/CustomShopCell.h"
#include "ui/shop/ShopLayer.h"
#include "ui/shop/ShopScene.h"
#include "ui/tutorial/TutorialLayer.h"

namespace scenario {

class TutorialWalk : public ScreenJourney {
protected:
    // ---- where things are ------------------------------------------------------------------

    template <typename T> static T* find(e2d::Node* node) {
        if (!node) return nullptr;
        for (e2d::Node* child : node->getChildren()) {
            if (auto* hit = dynamic_cast<T*>(child)) return hit;
            if (T* deeper = find<T>(child)) return deeper;
        }
        return nullptr;
    }
    TutorialLayer* tutorial() const { return find<TutorialLayer>(app->runningScene()); }
    ShopLayer* shop() const { return layerOf(&ShopScene::shopLayer); }
    InventoryLayer* inventory() const { return layerOf(&InventoryScene::inventoryLayer); }
    GameLayer* gameLayer() const { return layerOf(&GameScene::gameLayer); }
    static bool loadingShown() { return LoadingPopup::getInstance()->getParent() != nullptr; }

    // ---- moving on -------------------------------------------------------------------------

    // Whatever the last tap asked of the server has been answered (a guest's taps ask nothing).
    void settle() {
        ASSERT_TRUE(runUntil(
            20 * FRAMES_PER_SECOND, [] { return !loadingShown(); }, true))
            << "the loading panel never went away";
    }
    void tapIn(e2d::Node* node, int frames = 1) {
        tap(node);
        app->advance(frames);
    }
    void tapAndSettle(e2d::Node* node) {
        tapIn(node);
        settle();
    }
    // From the menu, already showing, to the map.
    void startFromMenu() {
        ASSERT_NE(menuLayer(), nullptr);
        tap(menuLayer()->getStartButton());
        app->advance(1);
        ASSERT_NE(mapLayer(), nullptr);
    }
    // A launch of the game, as a fresh process does it, up to the map.
    void launchToMap() {
        AppConst::tutorStep = AppConst::tutorNextStep = 0;
        launch();
        ASSERT_TRUE(runUntil(
            20 * FRAMES_PER_SECOND, [&] { return menuLayer() != nullptr; }, true));
        app->advance(1);
        startFromMenu();
    }
    void openMenu() {
        tap(mapLayer()->getSlideMenu()->getGearButton());
        app->advanceSeconds(MenuSlideUp::SLIDE_SECONDS + 0.1f);
    }
    // The map's slide-up menu opened, pictured as `step`, and its `button` tapped.
    void throughTheMenu(int step, const std::string& picture,
                        e2d::ui::Button* (MenuSlideUp::*button)() const) {
        openMenu();
        expectStep(step, picture);
        tap((mapLayer()->getSlideMenu()->*button)());
        app->advance(1);
    }

    // ---- what a step shows -----------------------------------------------------------------

    void expectStep(int step, const std::string& picture) {
        ASSERT_NE(tutorial(), nullptr) << "step " << step;
        EXPECT_EQ(AppConst::tutorStep, step);
        expectSkipCoversNothing(step);
        expectHintCoversNothing(step);
        screenshot(picture);
    }
    // The arrow and the words of a step lie over none of the screen's texts
    // and buttons but the control they point at (and what is on it).
    void expectHintCoversNothing(int step) {
        const TutorialLayer& overlay = *tutorial();
        if (!overlay.getHighlight()) return;
        const e2d::Rect target = worldBox(*overlay.getHighlight());
        std::vector<std::string> covered;
        for (const e2d::Node* hint : {static_cast<const e2d::Node*>(overlay.getArrow()),
                                      static_cast<const e2d::Node*>(overlay.getText())}) {
            if (!hint) continue;
            std::vector<std::string> under;
            collectCovered(app->runningScene(), worldBox(*hint), under, &target);
            for (const std::string& what : under)
                covered.push_back((hint == overlay.getArrow() ? "the arrow over " : "the hint over ") + what);
        }
        std::string list;
        for (const std::string& what : covered)
            list += "\n  " + what;
        EXPECT_TRUE(covered.empty()) << "at step " << step << list;
    }
    // The screen's own texts and buttons, and the step's own pointer and
    // words, that the skip button lies over.
    void expectSkipCoversNothing(int step) {
        const TutorialLayer& overlay = *tutorial();
        const e2d::Rect skip = worldBox(*overlay.getSkipButton());
        std::vector<std::string> covered;
        collectCovered(app->runningScene(), skip, covered);
        const std::pair<const e2d::Node*, const char*> hints[] = {{overlay.getHighlight(), "the hole"},
                                                                  {overlay.getArrow(), "the arrow"},
                                                                  {overlay.getText(), "the hint"}};
        for (const auto& [node, what] : hints)
            if (node && worldBox(*node).intersectsRect(skip))
                covered.push_back(std::string(what) + boxText(*node));
        std::string list;
        for (const std::string& what : covered)
            list += "\n  " + what;
        EXPECT_TRUE(covered.empty()) << "at step " << step << " the skip button covers" << list;
    }

    // ---- the walk --------------------------------------------------------------------------

    // Steps 1 to 14, with the taps each screen must refuse on the way.
    void walkToTheGuide() {
        UserInfo& user = *UserInfo::getInstance();
        const int goldAtStart = user.gold;
        expectStep(1, "01-map-menu");
        app->pressBack();
        app->advance(1);
        ASSERT_NE(mapLayer(), nullptr) << "the back key is refused on the map";

        throughTheMenu(2, "02-map-shop", &MenuSlideUp::getShopButton);
        ASSERT_NE(shop(), nullptr);
        expectStep(3, "03-shop-buy-craft");
        tapAndSettle(shop()->getShipCells().at(1)->buyButton);
        EXPECT_TRUE(user.ownedCrafts.empty()) << "only the first craft may be bought";
        EXPECT_EQ(AppConst::tutorStep, 3);
        tapAndSettle(shop()->getShipCells().at(0)->buyButton);
        EXPECT_EQ(user.ownedCrafts, std::vector<int>{1});
        expectStep(4, "04-shop-bullet-tab");
        tapIn(shop()->bulletTab);
        expectStep(5, "05-shop-buy-bullet");
        tapAndSettle(shop()->getBulletCells().at(0)->buyButton);
        EXPECT_EQ(user.ownedBullets, std::vector<int>{1});
        EXPECT_EQ(user.gold,
                  goldAtStart - CraftData::getCraftInfo(1).price - BulletData::getBulletInfo(1).price);
        expectStep(6, "06-shop-back");
        tapIn(shop()->backButton);
        ASSERT_NE(mapLayer(), nullptr);
        expectStep(1, "07-map-menu-again");

        throughTheMenu(7, "08-map-inventory", &MenuSlideUp::getInventoryButton);
        ASSERT_NE(inventory(), nullptr);
        expectStep(8, "09-inventory-equip-craft");
        tapAndSettle(inventory()->upgradePanel->equipButton);
        EXPECT_EQ(user.craftId, 1);
        expectStep(9, "10-inventory-bullet-tab");
        tapIn(inventory()->bulletTab);
        expectStep(10, "11-inventory-equip-bullet");
        tapAndSettle(inventory()->upgradePanel->equipButton);
        EXPECT_EQ(user.bulletId, 1);
        expectStep(11, "12-inventory-back");
        tapIn(inventory()->backButton);
        ASSERT_NE(mapLayer(), nullptr);
        expectStep(12, "13-map-level-1");

        CircleSprite* first = mapLayer()->findLevel(1, 1);
        ASSERT_NE(first, nullptr);
        tapIn(first->getLevelButton());
        expectStep(13, "14-map-level-1-again");
        tapIn(first->getLevelButton());
        ASSERT_NE(gameLayer(), nullptr);
        expectStep(14, "15-game-guide");
    }

    // Start under the guide, then the level flown to its end and its result shown.
    void startAndWin() {
        GameLayer& game = *gameLayer();
        app->advanceSeconds(3);
        EXPECT_EQ(GameManager::getInstance()->state, STATE_READY) << "nothing moves while the guide is up";
        tap(tutorial()->getStartButton());
        EXPECT_FALSE(UserInfo::getInstance()->tutorialActive);
        EXPECT_EQ(tutorial(), nullptr);
        flyToTheEnd(game);
        ASSERT_EQ(GameManager::getInstance()->state, STATE_ENDED);
        EXPECT_TRUE(GameManager::getInstance()->isWin) << "the pilot wins level 1-1";
        app->touchEnded(e2d::Vec2(240, 200));
        // The result slides in once it is known (for a logged-in player, once the server has the score).
        ASSERT_TRUE(runUntil(
            20 * FRAMES_PER_SECOND,
            [&] {
                ResultPopup* popup = resultPopup(game);
                return popup && popup->getPosition() == VisibleRect::leftBottom();
            },
            true));
        screenshot("16-won");
    }

private:
    static ResultPopup* resultPopup(const GameLayer& game) {
        for (e2d::Node* child : game.popupLayer->getChildren())
            if (auto* popup = dynamic_cast<ResultPopup*>(child)) return popup;
        return nullptr;
    }
    // A page beside the one shown, or a list's rows scrolled away: laid out, not seen.
    static bool clippedAway(const e2d::Node& node, const e2d::Vec2& mid) {
        if (mid.x < 0 || mid.y < 0 || mid.x > 480 || mid.y > 800) return true;
        for (const e2d::Node* at = &node; at; at = at->getParent())
            if (const auto* widget = dynamic_cast<const e2d::ui::Widget*>(at))
                return !widget->isClippingParentContainsPoint(mid);
        return false;
    }
    static bool shownOnScreen(const e2d::Node* node) {
        for (; node; node = node->getParent())
            if (!node->isVisible()) return false;
        return true;
    }
    static e2d::Rect worldBox(const e2d::Node& node) {
        const e2d::Size size = node.getContentSize();
        const e2d::Vec2 corners[] = {
            node.convertToWorldSpace({0, 0}), node.convertToWorldSpace({size.width, 0}),
            node.convertToWorldSpace({0, size.height}), node.convertToWorldSpace({size.width, size.height})};
        e2d::Vec2 low = corners[0], high = corners[0];
        for (const e2d::Vec2& c : corners) {
            low = e2d::Vec2(std::min(low.x, c.x), std::min(low.y, c.y));
            high = e2d::Vec2(std::max(high.x, c.x), std::max(high.y, c.y));
        }
        return e2d::Rect(low, e2d::Size(high.x - low.x, high.y - low.y));
    }
    static std::string boxText(const e2d::Node& node) {
        const e2d::Rect box = worldBox(node);
        return " at x " + std::to_string(int(box.getMinX())) + ".." + std::to_string(int(box.getMaxX())) +
               ", y " + std::to_string(int(box.getMinY())) + ".." + std::to_string(int(box.getMaxY()));
    }
    // `pointedAt`: the box of the control a hint points at; what lies on it is no fault.
    static void collectCovered(e2d::Node* node, const e2d::Rect& skip, std::vector<std::string>& covered,
                               const e2d::Rect* pointedAt = nullptr) {
        for (e2d::Node* child : node->getChildren()) {
            if (dynamic_cast<TutorialLayer*>(child) || !shownOnScreen(child)) continue;
            auto* label = dynamic_cast<e2d::Label*>(child);
            const bool control = label || dynamic_cast<e2d::ui::Button*>(child);
            const e2d::Rect box = worldBox(*child);
            const e2d::Vec2 mid(box.getMidX(), box.getMidY());
            const bool onTarget = pointedAt && pointedAt->containsPoint(mid);
            if (control && !onTarget && !clippedAway(*child, mid) && box.intersectsRect(skip))
                covered.push_back((label ? "the text \"" + label->getString() + "\"" : "a button") +
                                  boxText(*child));
            collectCovered(child, skip, covered, pointedAt);
        }
    }
};

} // namespace scenario
