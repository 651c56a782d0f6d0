// Missile: a shot that flies a curve to where the boss was at launch and explodes at the end.
#include "game/Missile.h"

#include <cmath>

#include "data/AppConst.h"
#include "effects/ParticleEffectGenerator.h"
#include "engine/audio/AudioEngine.h"
#include "game/BulletCommand.h"

namespace kt_game_skyrift {

Missile* Missile::create(BulletInfo& info, int level) {
    return e2d::createWithInit<Missile>(info, level);
}

void Missile::move(float) {
    if (!isAlive) return;
    const e2d::Vec2 p = position;
    // The y difference is reversed because rotation runs clockwise: flying up gives -90 + 90 = 0,
    // flying right 0 + 90 = 90.
    const double heading = std::atan2(lastPosition.y - p.y, p.x - lastPosition.x);
    setRotation(static_cast<float>(BulletCommand::rtod(heading) + 90.0));
    lastPosition = p;
}

void Missile::destroy() {
    stopAllActions();
    removeAllChildrenWithCleanup(true);
    // The blast goes to the layer, not the missile, so it outlasts it.
    if (e2d::Node* layer = getParent()) {
        if (e2d::Node* blast = particle::ParticleEffectGenerator::getGroudExplodeEffectEmitter()) {
            blast->setPosition(position);
            layer->addChild(blast, 1);
        }
    }
    if (AppConst::hasSound) e2d::AudioEngine::getInstance().playEffect(AppConst::SOUND_MISSILE_EXPLOSION);
}

} // namespace kt_game_skyrift
