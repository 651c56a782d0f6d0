// Hit boxes and the dead point, drawn as outlines.
#include "tools/HitBoxOverlay.h"

#include "engine/scene/DrawNode.h"
#include "game/GameManager.h"
#include "game/MovingBody.h"
#include "game/ObjectType.h"
#include "game/SpaceCraft.h"
#include "tools/FieldObjects.h"

namespace kt_game_skyrift::tools {
namespace {

// Draws collision outlines over a battle as one tagged child of the layer. draw() first calls
// clear(), which finds the old overlay by its tag, so repeated calls do not stack up. The shapes
// are a snapshot and have to be drawn again after objects move.
constexpr int OVERLAY_TAG = 0x4b0c;
constexpr int OVERLAY_Z = 1000;
const e2d::Color4F BOX_COLOR(0.3f, 1.0f, 0.4f, 0.95f);
const e2d::Color4F RING_COLOR(0.03f, 0.0f, 0.06f, 1.0f);
const e2d::Color4F DOT_COLOR(1.0f, 0.2f, 0.2f, 1.0f);
const e2d::Color4F SQUARE_COLOR(1.0f, 1.0f, 1.0f, 1.0f);

bool isEnemyBullet(int type) {
    return type == OBJECT_SIMPLE_BULLET || type == OBJECT_ACTION_BULLET;
}

} // namespace

void HitBoxOverlay::drawDeadPoint(e2d::DrawNode& node, const e2d::Vec2& at) {
    // Later shapes cover earlier ones, so the order runs from the disc of radius 6 to the dot and
    // then the square. For a point at (100, 100) the square spans 99 to 101 on both axes.
    node.drawDot(at, 6, RING_COLOR);
    node.drawDot(at, 3.5f, DOT_COLOR);
    node.drawSolidRect(at - e2d::Vec2(1, 1), at + e2d::Vec2(1, 1), SQUARE_COLOR);
}

void HitBoxOverlay::clear(e2d::Node& layer) {
    if (e2d::Node* old = layer.getChildByTag(OVERLAY_TAG)) layer.removeChild(old, true);
}

void HitBoxOverlay::draw(e2d::Node& layer, const GameManager& manager) {
    clear(layer);
    e2d::DrawNode* node = e2d::DrawNode::create();
    const auto liveEnemyBullet = [](const FieldObject& object) {
        return object.isAlive && isEnemyBullet(object.type);
    };
    for (const FieldObject& object : fieldObjectsInOrder(manager, liveEnemyBullet)) {
        const e2d::Rect box = boxOf(manager, object);
        node->drawRect(box.origin, box.origin + e2d::Vec2(box.size.width, box.size.height), BOX_COLOR, 1);
    }
    // Without a craft the bullet boxes are still drawn and added.
    if (manager.craft != nullptr) {
        const e2d::Rect square = MovingSprite::deadSquareOf(*manager.craft);
        drawDeadPoint(*node, e2d::Vec2(square.getMidX(), square.getMidY()));
    }
    layer.addChild(node, OVERLAY_Z, OVERLAY_TAG);
}

} // namespace kt_game_skyrift::tools
