// CoinShower: a fireworks emitter of coin pictures.
#include "ui/popups/CoinShower.h"

#include "engine/particle/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"

namespace kt_game_skyrift {

// Configures a particle system of at most `coins` particles as a short fountain and adds it to
// `parent`; it removes itself when finished, so the returned pointer is good only while the burst
// lasts.
e2d::ParticleSystem* CoinShower::burst(e2d::Node* parent, const e2d::Vec2& at, int coins, int zOrder) {
    e2d::ParticleSystem* shower = e2d::ParticleSystem::createWithTotalParticles(coins);
    if (!shower || !parent) {
        return nullptr;
    }
    shower->setTexture(e2d::TextureCache::getInstance().addImage("gold.png"));
    shower->setDuration(1);
    shower->setEmitterMode(e2d::ParticleSystem::Mode::GRAVITY);
    // A coin thrown straight up at 750 loses 1500 per second, so it peaks after 0.5 s, 187.5 above
    // its start, and is back at that height after 1 s. Living 1 to 2 s, it can then fall on below.
    shower->setGravity(e2d::Vec2(0, -1500));
    shower->setSpeed(750);
    shower->setSpeedVar(0);
    shower->setEmissionRate(300);
    // Upwards in a fan, as a firework throws them.
    shower->setAngle(90);
    shower->setAngleVar(20);
    shower->setLife(1.5f);
    shower->setLifeVar(0.5f);
    shower->setStartSize(40);
    shower->setStartSizeVar(0);
    shower->setEndSize(40);
    shower->setEndSizeVar(0);
    const e2d::Color4F yellow(1, 1, 0, 1);
    shower->setStartColor(yellow);
    shower->setStartColorVar(e2d::Color4F(0, 0, 0, 0));
    shower->setEndColor(yellow);
    shower->setEndColorVar(e2d::Color4F(0, 0, 0, 0));
    shower->setPosition(at);
    shower->setAutoRemoveOnFinish(true);
    parent->addChild(shower, zOrder);
    return shower;
}

} // namespace kt_game_skyrift
