// BulletCommand: the game's pattern runner.
#include "game/BulletCommand.h"

#include <cmath>

#include "bulletml/BulletMLState.h"
#include "engine/base/Log.h"
#include "game/GameManager.h"
#include "game/MovingBody.h"
#include "game/SpaceCraft.h"

namespace kt_game_skyrift {

BulletCommand::BulletCommand(BulletMLParser* parser, MovingBody* bullet)
    : BulletMLRunner(parser), bullet_(bullet) {}

BulletCommand::BulletCommand(BulletMLState* state, MovingBody* bullet)
    : BulletMLRunner(state), bullet_(bullet) {}

// The absolute differences give an angle of 0 to 90 degrees off the vertical, which the tests
// below then place in its quadrant. From (0, 0) to (30, -30) the angle is 45, the target lies
// below and to the right, and the result is 180 - 45 = 135.
double BulletCommand::aimDirection(const e2d::Vec2& from, const e2d::Vec2& to) {
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    const double a = rtod(std::atan2(std::fabs(dx), std::fabs(dy)));
    // A level target counts as below, which changes nothing at 90 degrees but turns the zero angle
    // of two equal points into 180 instead of 0.
    const bool below = from.y >= to.y;
    if (to.x >= from.x) return below ? 180.0 - a : a;
    return below ? 180.0 + a : 360.0 - a;
}

void BulletCommand::stopAfter(const BulletMLError& error) {
    failed_ = true;
    e2d::logTagged("bulletml", "pattern stopped while running: %s", error.what());
}

double BulletCommand::getAimDirection() {
    const SpaceCraft* craft = GameManager::getInstance()->craft;
    // With no craft on the field there is no one to aim at; fire straight down.
    if (craft == nullptr) return 180.0;
    return aimDirection(bullet_->position, craft->position);
}

double BulletCommand::getBulletSpeed() {
    return bullet_->speed;
}

double BulletCommand::getDefaultSpeed() {
    return 1.0;
}

double BulletCommand::getRank() {
    return GameManager::getInstance()->rank;
}

void BulletCommand::createSimpleBullet(double direction, double speed, const std::string& texture) {
    GameManager::getInstance()->addEnermyBullet(OBJECT_SIMPLE_BULLET, nullptr, bullet_->position,
                                                dtor(direction), speed, texture,
                                                e2d::ui::TextureResType::PLIST, firingElement());
}

void BulletCommand::createBullet(BulletMLState* state, double direction, double speed,
                                 const std::string& texture) {
    GameManager::getInstance()->addEnermyBullet(OBJECT_ACTION_BULLET, state, bullet_->position,
                                                dtor(direction), speed, texture,
                                                e2d::ui::TextureResType::PLIST, firingElement());
}

int BulletCommand::getTurn() {
    return GameManager::getInstance()->turn;
}

void BulletCommand::doVanish() {
    bullet_->die();
}

void BulletCommand::doChangeDirection(double direction) {
    bullet_->direction = dtor(direction);
}

void BulletCommand::doChangeSpeed(double speed) {
    bullet_->speed = speed;
}

void BulletCommand::doAccelX(double speedX) {
    setVelocity(speedX, getBulletSpeedY());
}

// The sideways component is worked out before setVelocity overwrites the speed and heading it
// comes from. At speed 3 heading right, a vertical speed of 4 gives speed 5 and a heading of about
// 143 degrees.
void BulletCommand::doAccelY(double speedY) {
    setVelocity(getBulletSpeedX(), speedY);
}

double BulletCommand::getBulletSpeedX() {
    return bullet_->speed * std::sin(bullet_->direction);
}

double BulletCommand::getBulletSpeedY() {
    // Heading 0 points up while y grows downwards here, hence the minus: speed 2 at 180 degrees
    // gives +2.
    return -bullet_->speed * std::cos(bullet_->direction);
}

void BulletCommand::setVelocity(double vx, double vy) {
    bullet_->speed = std::sqrt(vx * vx + vy * vy);
    // Inverse of the two getters above. The result runs from -PI to PI, so a leftward heading is
    // stored as the radians of -90 degrees, where aimDirection would answer 270. A zero velocity
    // does not keep the old heading.
    bullet_->direction = std::atan2(vx, -vy);
}

} // namespace kt_game_skyrift
