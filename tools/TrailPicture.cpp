// TrailPicture: see the header.
#include "tools/TrailPicture.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace kt_game_skyrift::tools {

namespace {

constexpr float WIDTH = 480;
constexpr float HEIGHT = 800;
// Higher values draw on top: background, trails, flying objects, then the aim marker.
constexpr int Z_BACKGROUND = -2;
constexpr int Z_TRAILS = -1;
constexpr int Z_OBJECTS = 0;
constexpr int Z_MARKER = 1;
// The only link between prepare, which adds the trails node, and drawTrails, which looks it up; no
// other child of the scene may use this tag.
constexpr int TRAILS_TAG = 4201;
// The oldest part of a trail still shows; the newest is nearly opaque.
constexpr float OLDEST_ALPHA = 0.12f;
constexpr float NEWEST_ALPHA = 0.85f;
constexpr float TRAIL_WIDTH = 1.5f;

// Blends the opacity linearly for an age from 0 to 1: age 0.5 gives 0.12 + 0.73 * 0.5 = 0.485.
e2d::Color4F trailColor(ObjectType kind, float age) {
    const float alpha = OLDEST_ALPHA + (NEWEST_ALPHA - OLDEST_ALPHA) * age;
    if (kind == OBJECT_ACTION_BULLET) return e2d::Color4F(0.35f, 0.9f, 1.0f, alpha);
    return e2d::Color4F(1.0f, 0.72f, 0.25f, alpha);
}

} // namespace

e2d::Node* TrailPicture::prepare(e2d::Scene& scene, const std::string& background) {
    if (auto* picture = background.empty() ? nullptr : e2d::Sprite::create(background)) {
        const e2d::Size size = picture->getContentSize();
        picture->setPosition(WIDTH / 2, HEIGHT / 2);
        // Each axis is scaled on its own, so the image fills 480 by 800 whatever its proportions;
        // the check avoids dividing by zero.
        if (size.width > 0 && size.height > 0) {
            picture->setScaleX(WIDTH / size.width);
            picture->setScaleY(HEIGHT / size.height);
        }
        scene.addChild(picture, Z_BACKGROUND);
    } else {
        e2d::logTagged("tools", "background \"%s\" not found; drawing on black", background.c_str());
    }
    e2d::DrawNode* trails = e2d::DrawNode::create();
    scene.addChild(trails, Z_TRAILS, TRAILS_TAG);
    e2d::Layer* objects = e2d::Layer::create();
    scene.addChild(objects, Z_OBJECTS);
    return objects;
}

void TrailPicture::drawTrails(e2d::Scene& scene, const std::vector<PatternTrace::Trail>& trails, int turns,
                              int every) {
    auto* node = dynamic_cast<e2d::DrawNode*>(scene.getChildByTag(TRAILS_TAG));
    // The node is missing if prepare has not run on this scene, and age below divides by turns.
    if (!node || turns <= 0) return;
    // A step of zero would keep the loop below from ever advancing.
    every = std::max(1, every);
    for (const PatternTrace::Trail& trail : trails) {
        // With every = 4 and 10 points, the segments are 0-4 and 4-8. A trail of 4 points or fewer
        // draws nothing.
        for (size_t i = every; i < trail.points.size(); i += every) {
            // Age comes from the segment's newer end, counted over the whole trace: a trail that
            // starts at turn 30 has age 0.5 at its point 30 when turns is 120.
            const float age =
                static_cast<float>(trail.firstTurn + static_cast<int>(i)) / static_cast<float>(turns);
            node->drawLine(trail.points[i - every], trail.points[i],
                           trailColor(trail.kind, std::min(age, 1.0f)), TRAIL_WIDTH);
        }
    }
}

// The cross reaches 20 to each side, past the ring's 14, so it shows outside the ring. Each call
// adds a new node, so a second call leaves both markers in the scene.
void TrailPicture::drawAimMarker(e2d::Scene& scene, const e2d::Vec2& aim) {
    e2d::DrawNode* marker = e2d::DrawNode::create();
    marker->drawCircle(aim, 14, e2d::Color4F(1, 0.25f, 0.3f, 0.9f), 2);
    marker->drawLine(aim - e2d::Vec2(20, 0), aim + e2d::Vec2(20, 0), e2d::Color4F(1, 0.25f, 0.3f, 0.9f), 1);
    marker->drawLine(aim - e2d::Vec2(0, 20), aim + e2d::Vec2(0, 20), e2d::Color4F(1, 0.25f, 0.3f, 0.9f), 1);
    scene.addChild(marker, Z_MARKER);
}

} // namespace kt_game_skyrift::tools
