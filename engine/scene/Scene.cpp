/*
 * Sizes a new scene from the director's window size, read once in init(), so later changes are not
 * followed.
 */
#include "engine/scene/Scene.h"

#include "engine/app/Director.h"

namespace e2d {

Scene* Scene::create() {
    return createWithInit<Scene>();
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace e2d
