#include "game/MovingSprite.h"

#include <cmath>

#include "app/VisibleRect.h"
#include "engine/action/FadeTo.h"
#include "game/SpatialManager.h"

namespace kt_game_skyrift {

MovingSprite* MovingSprite::create(const e2d::Vec2& position, double direction, double speed,
                                   const std::string& texture, TextureResType resType) {
    return e2d::createWithInit<MovingSprite>(position, direction, speed, texture, resType);
}

bool MovingSprite::init(const e2d::Vec2& startPosition, double startDirection, double startSpeed,
                        const std::string& texture, TextureResType resType) {
    bool ok = resType == TextureResType::PLIST ? initWithSpriteFrameName(texture) : initWithFile(texture);
    if (!ok) return false;
    position = startPosition;
    direction = startDirection;
    speed = startSpeed;
    isAlive = true;
    cellId = prevCellId = -1;
    isTouchingBoss = isOverlapping = false;
    setPosition(position);
    return true;
}

bool MovingSprite::init() {
    if (!e2d::Sprite::init()) return false;
    type = OBJECT_NONE;
    position = e2d::Vec2::ZERO;
    direction = speed = 0;
    isAlive = true;
    cellId = prevCellId = -1;
    deadPoint = e2d::Vec2::ZERO;
    isTouchingBoss = isOverlapping = false;
    setPosition(position);
    return true;
}

void MovingSprite::setPosition(const e2d::Vec2& newPosition) {
    e2d::Sprite::setPosition(newPosition);
    position = newPosition;
    updateCellId();
}

void MovingSprite::stepStraight() {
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
    setPosition(e2d::Vec2(static_cast<float>(x), static_cast<float>(y)));
}

void MovingSprite::move(float) {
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

void MovingSprite::updateCellId() {
    SpatialManager* grid = SpatialManager::getInstance();
    const float size = static_cast<float>(grid->getCellSize());
    if (size <= 0) return;
    prevCellId = cellId;
    const int cx = cellCoordinate(position.x, size);
    const int cy = cellCoordinate(position.y, size);
    cellId = std::max(cx, 0) + grid->getCols() * std::max(cy, 0);
    grid->updateObject(this, prevCellId, cellId);
}

bool MovingSprite::checkCollision(MovingSprite* other) {
    if (getParent() == nullptr || other == nullptr) return false;
    const e2d::Vec2 p = other->getPosition() - other->hitOffset;
    const e2d::Rect deadSquare(p.x - 1, p.y + 1, 2, 2);
    return getBoundingBox().intersectsRect(deadSquare);
}

void MovingSprite::checkOutOfWall() {
    const e2d::Rect area = VisibleRect::getVisibleRect();
    if (position.x > area.getMaxX() || position.x < area.getMinX() || position.y > area.getMaxY() ||
        position.y < area.getMinY()) {
        isAlive = false;
    }
}

int MovingSprite::beDamaged(int) {
    return 0;
}

void MovingSprite::destroy() {}

void MovingSprite::hide() {
    runAction(e2d::FadeTo::create(3.0f, 0));
}

void MovingSprite::die() {
    isAlive = false;
}

} // namespace kt_game_skyrift
