// Scene: the root of a node tree that the director runs.
#include "engine/scene/Scene.h"

#include "engine/scene/NodeRuntime.h"

namespace e2d {

Scene* Scene::create() {
    return createWithInit<Scene>();
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(NodeRuntime::current().winSize());
    return true;
}

} // namespace e2d
