/*
 * Reads the visible rectangle from the director at every call, so nothing is cached.
 */
#include "game/PlayArea.h"

#include "engine/app/Director.h"

namespace kt_game_skyrift {

e2d::Rect PlayArea::rect() {
    auto* director = e2d::Director::getInstance();
    return e2d::Rect(director->getVisibleOrigin(), director->getVisibleSize());
}

} // namespace kt_game_skyrift
