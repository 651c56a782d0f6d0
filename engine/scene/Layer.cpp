// Layer: a full-screen container node inside a scene.
#include "engine/scene/Layer.h"

#include "engine/scene/NodeRuntime.h"

namespace e2d {

Layer* Layer::create() {
    return createWithInit<Layer>();
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(NodeRuntime::current().winSize());
    return true;
}

} // namespace e2d
