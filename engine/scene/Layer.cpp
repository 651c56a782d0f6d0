/*
 * Builds a layer whose origin sits at its position and whose size is the window's at
 * initialisation.
 */
#include "engine/scene/Layer.h"

#include "engine/app/Director.h"

namespace e2d {

Layer* Layer::create() {
    return createWithInit<Layer>();
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace e2d
