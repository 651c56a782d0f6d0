// MovingSprite: a moving object that is a sprite of its own: the craft, its shots and the boss (the
// enemy bullets are drawn by bullet runs instead).
#include "game/MovingSprite.h"

#include "engine/action/FadeTo.h"

namespace kt_game_skyrift {

// The picture is loaded first, then the heading, speed and cell state are set, and the first
// setPosition files the sprite in the grid. From then on a step computed by MovingBody comes back
// through placeAt into the same setter, so node, position and cell change together.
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
    // Must come before setPosition: with both cell ids at -1 the cell found there differs from the
    // previous one, so a grid that is set up files the sprite.
    forgetCell();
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
    forgetCell();
    deadPoint = e2d::Vec2::ZERO;
    isTouchingBoss = isOverlapping = false;
    setPosition(position);
    return true;
}

void MovingSprite::setPosition(const e2d::Vec2& newPosition) {
    e2d::Sprite::setPosition(newPosition);
    position = newPosition;
    // Last, because the cell is worked out from the position member and not from the node.
    updateCellId();
}

bool MovingSprite::checkCollision(MovingSprite* other) {
    if (getParent() == nullptr || other == nullptr) return false;
    return getBoundingBox().intersectsRect(deadSquareOf(*other));
}

e2d::Rect MovingSprite::deadSquareOf(const MovingSprite& craft) {
    const e2d::Vec2 p = craft.getPosition() - craft.hitOffset;
    return e2d::Rect(p.x - 1, p.y + 1, 2, 2);
}

void MovingSprite::hide() {
    // Only starts a three second fade to opacity 0; isAlive and the parent are not touched here,
    // so checkCollision goes on testing the box.
    runAction(e2d::FadeTo::create(3.0f, 0));
}

} // namespace kt_game_skyrift
