// What a player sees in front of what on the game screen: the z-orders the
// game layer gives its layers and the objects of the battlefield, and the
// draw order they make. (The HUD orders its own pieces above its panel.)
#include <algorithm>

#include "GameScenario.h"
#include "PopupQuery.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "game/PausePopup.h"

namespace scenario {
namespace {

// One expected z-order. The two functions are captureless lambdas stored as plain pointers, so the
// table can be built before any level exists; they look up the node and its parent only when a
// test calls them on an open layer.
struct ZCase {
    const char* what;
    e2d::Node* (*find)(GameLayer&);
    const e2d::Node* (*parent)(GameLayer&);
    int z;
};

class LayerOrder : public GameScenario {};

// The numbers are the game's own, not the code's constants: a constant
// changed by mistake must fail here.
const ZCase CASES[] = {
    {"object layer", [](GameLayer& l) -> e2d::Node* { return l.objectLayer; },
     [](GameLayer& l) -> const e2d::Node* { return &l; }, 2},
    {"HUD", [](GameLayer& l) -> e2d::Node* { return l.hud; },
     [](GameLayer& l) -> const e2d::Node* { return &l; }, 1},
    {"popup layer", [](GameLayer& l) -> e2d::Node* { return l.popupLayer; },
     [](GameLayer& l) -> const e2d::Node* { return &l; }, 100},
    {"slow-mode veil", [](GameLayer& l) -> e2d::Node* { return l.dimLayer; },
     [](GameLayer& l) -> const e2d::Node* { return &l; }, 99},
    {"boss", [](GameLayer&) -> e2d::Node* { return GameManager::getInstance()->boss; },
     [](GameLayer& l) -> const e2d::Node* { return l.objectLayer; }, -1},
    {"craft", [](GameLayer&) -> e2d::Node* { return GameManager::getInstance()->craft; },
     [](GameLayer& l) -> const e2d::Node* { return l.objectLayer; }, 0},
};

TEST_F(LayerOrder, EveryLayerAtItsZ) {
    open(level(1, 1));
    for (const ZCase& c : CASES) {
        // The boss and the craft come from the game manager, not from the layer passed in, so a
        // level must be open before the lookup.
        e2d::Node* node = c.find(layer());
        ASSERT_NE(node, nullptr) << c.what;
        // A z-order ranks a node only among its siblings, so the number means nothing without the
        // parent: the boss's -1 puts it under the craft's 0 inside the object layer, not under the
        // HUD.
        EXPECT_EQ(node->getParent(), c.parent(layer())) << c.what;
        EXPECT_EQ(node->getLocalZOrder(), c.z) << c.what;
    }
}

TEST_F(LayerOrder, TheBackgroundIsDrawnFirst) {
    open(level(1, 1));
    const std::vector<e2d::Node*>& children = layer().getChildren();
    ASSERT_FALSE(children.empty());
    EXPECT_NE(dynamic_cast<e2d::Sprite*>(children.front()), nullptr) << "the level's picture";
    EXPECT_EQ(children.front()->getLocalZOrder(), 0);
}

TEST_F(LayerOrder, TheBossIsDrawnUnderTheCraftAndEveryBullet) {
    open(level(1, 1));
    startPlaying();
    // Bullets live in two places, the manager's simple bullet list and its general object list, so
    // both are searched; either one is enough to go on.
    const auto bulletsFlying = [] {
        return !manager().getSimpleBullets().empty() || std::any_of(manager().objects.begin(), manager().objects.end(), [](const MovingBody* object) {
            return object->type == OBJECT_SIMPLE_BULLET || object->type == OBJECT_ACTION_BULLET;
        });
    };
    ASSERT_TRUE(runUntil(10 * FRAMES_PER_SECOND, bulletsFlying)) << "the boss fires within ten seconds";
    const std::vector<e2d::Node*>& drawn = layer().objectLayer->getChildren();
    const auto at = [&](const e2d::Node* node) { return std::find(drawn.begin(), drawn.end(), node); };
    // Positions in the child list stand for draw order: an earlier iterator is drawn first and so
    // lies underneath. The list must not change between these lookups, so no frame runs here.
    const auto bossAt = at(&boss());
    ASSERT_NE(bossAt, drawn.end());
    EXPECT_LT(bossAt, at(&craft()));
    for (e2d::Node* child : drawn) {
        if (child != &boss()) {
            // Strictly greater, so a child that shares the boss's -1 fails too.
            EXPECT_GT(child->getLocalZOrder(), boss().getLocalZOrder()) << "an object drawn under the boss";
        }
    }
}

TEST_F(LayerOrder, PopupsCoverTheVeilTheHudAndTheBattlefield) {
    open(level(1, 1));
    startPlaying();
    app->pressBack();
    PausePopup* popup = findPopup<PausePopup>(layer());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), layer().popupLayer);
    // With the numbers of the table the chain reads 100 over 99 over 2 over 1; all four are
    // children of the game layer, so they compare directly.
    EXPECT_GT(layer().popupLayer->getLocalZOrder(), layer().dimLayer->getLocalZOrder());
    EXPECT_GT(layer().dimLayer->getLocalZOrder(), layer().objectLayer->getLocalZOrder());
    EXPECT_GT(layer().objectLayer->getLocalZOrder(), layer().hud->getLocalZOrder());
}

} // namespace
} // namespace scenario
