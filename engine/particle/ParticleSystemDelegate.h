// ParticleSystemDelegate: the per-particle hook object of a ParticleSystem.
//
// When a system has a delegate, every living particle is handed to it once
// per frame, and each hook replaces the engine's own rule for that property
// (see ParticleSystem::updateParticle for the order). A hook that is not
// overridden does nothing, so that property keeps its emission value.
// Every hook receives the particle, its age in seconds and the frame time.
#pragma once

#include "engine/particle/Particle.h"

namespace e2d {

class ParticleSystemDelegate {
public:
    virtual ~ParticleSystemDelegate() = default;

    virtual void updateParticleSize(Particle& /*particle*/, float /*age*/, float /*dt*/) {}
    virtual void updateParticleSpeed(Particle& /*particle*/, float /*age*/, float /*dt*/) {}
    virtual void updateParticleAngle(Particle& /*particle*/, float /*age*/, float /*dt*/) {}
    virtual void updateParticleScale(Particle& /*particle*/, float /*age*/, float /*dt*/) {}
    virtual void updateParticleRotation(Particle& /*particle*/, float /*age*/, float /*dt*/) {}
    virtual void updateParticleRadialAccel(Particle& /*particle*/, float /*age*/, float /*dt*/) {}
    virtual void updateParticleColor(Particle& /*particle*/, float /*age*/, float /*dt*/) {}
    virtual void updateParticleTangentialAccel(Particle& /*particle*/, float /*age*/, float /*dt*/) {}
    virtual void updateParticleRadius(Particle& /*particle*/, float /*age*/, float /*dt*/) {}
    virtual void updateParticleDegreesPerSecond(Particle& /*particle*/, float /*age*/, float /*dt*/) {}
};

} // namespace e2d
