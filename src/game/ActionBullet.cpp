// ActionBullet: an enemy bullet with a pattern runner of its own, which can turn it, change its
// speed, fire further bullets and make it vanish.
#include "game/ActionBullet.h"

#include "bulletml/BulletMLState.h"

namespace kt_game_skyrift {

ActionBullet* ActionBullet::create(BulletMLState* state, const e2d::Vec2& position, double direction,
                                   double speed, const char* texture, TextureResType resType) {
    auto* bullet = new ActionBullet();
    return e2d::autoreleaseIfInitialised(bullet,
                                         bullet->init(state, position, direction, speed, texture, resType));
}

ActionBullet::~ActionBullet() = default;

bool ActionBullet::init(BulletMLState* state, const e2d::Vec2& startPosition, double startDirection,
                        double startSpeed, const char* texture, TextureResType resType) {
    if (!EnemyBullet::init(startPosition, startDirection, startSpeed, texture, resType)) {
        delete state;
        return false;
    }
    type = OBJECT_ACTION_BULLET;
    command_.emplace(state, this);
    return true;
}

void ActionBullet::move(float) {
    flyIn(Field::current());
}

void ActionBullet::flyIn(const Field& field) {
    if (isAlive) {
        runner()->runSafely();
        // The picture was turned to the heading of the last step, so the same
        // heading gives the same degrees, which are kept unless set by hand
        // since; checked here, so that a bullet flying straight pays no call.
        const bool turned = headingChangedSinceLastStep();
        moveTo(pointAhead(sines_), field);
        if (turned || isRotationByHand()) turnToHeading();
    }
    // Off screen is fine while the pattern still runs: it may turn the bullet back.
    if ((runner()->isEnd() || runner()->hasFailed()) && field.isOutside(position)) isAlive = false;
}

void ActionBullet::turnToHeading() {
    turnTo(static_cast<float>(runner()->getBulletDirection()));
}

} // namespace kt_game_skyrift
