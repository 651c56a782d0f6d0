#include "game/MovingBody.h"

#include <algorithm>
#include <cmath>

#include "app/VisibleRect.h"
#include "game/SpatialManager.h"

namespace kt_game_skyrift {

void MovingBody::stepStraight() {
    // The same products as before, kept while heading and speed stay the same
    // (a NaN never compares equal, so it is computed again, as it always was).
    if (direction != stepDirection_ || speed != stepSpeed_) {
        stepDirection_ = direction;
        stepSpeed_ = speed;
        stepX_ = speed * std::sin(direction);
        stepY_ = speed * std::cos(direction);
    }
    const double x = position.x + stepX_;
    const double y = position.y + stepY_;
    placeAt(e2d::Vec2(static_cast<float>(x), static_cast<float>(y)));
}

void MovingBody::move(float) {
    stepStraight();
}

namespace {

// ceil(coordinate / size) - 1 in single precision, truncated: the cell column
// or row of a coordinate. Within a few million cells the ceiling is taken from
// the truncated quotient, which is exact there and spares a library call on
// every move; beyond (and for NaN) the float arithmetic is done as written.
int cellCoordinate(float coordinate, float size) {
    const float quotient = coordinate / size;
    constexpr float EXACT = 8388608.0f; // 2^23: every float below has an exact int
    if (quotient > -EXACT && quotient < EXACT) {
        int whole = static_cast<int>(quotient);
        if (static_cast<float>(whole) < quotient) ++whole;
        return whole - 1;
    }
    return static_cast<int>(std::ceil(quotient) - 1);
}

} // namespace

void MovingBody::updateCellId() {
    SpatialManager* grid = SpatialManager::getInstance();
    const float size = static_cast<float>(grid->getCellSize());
    if (size <= 0) return;
    prevCellId = cellId;
    const int cx = cellCoordinate(position.x, size);
    const int cy = cellCoordinate(position.y, size);
    cellId = std::max(cx, 0) + grid->getCols() * std::max(cy, 0);
    grid->updateObject(this, prevCellId, cellId);
}

void MovingBody::checkOutOfWall() {
    const e2d::Rect area = VisibleRect::getVisibleRect();
    if (position.x > area.getMaxX() || position.x < area.getMinX() || position.y > area.getMaxY() ||
        position.y < area.getMinY()) {
        isAlive = false;
    }
}

int MovingBody::beDamaged(int) {
    return 0;
}

void MovingBody::destroy() {}

void MovingBody::die() {
    isAlive = false;
}

} // namespace kt_game_skyrift
