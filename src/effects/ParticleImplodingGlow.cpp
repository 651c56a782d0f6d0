// ParticleImplodingGlow: its age curves.
#include "effects/ParticleImplodingGlow.h"

namespace particle {

// A failed base init returns before the delegate is set.
bool ParticleImplodingGlow::initWithDictionary(const e2d::ValueMap& dict, const std::string& dirname) {
    if (!ParticleEffect::initWithDictionary(dict, dirname)) {
        return false;
    }
    // The curves below reach the particles through this registration; without it the overrides
    // would exist but have no effect.
    setDelegate(this);
    return true;
}

void ParticleImplodingGlow::updateParticleSize(e2d::Particle& particle, float age, float /*dt*/) {
    particle.size = (age <= 0.9f ? 2.25f * age : 4.0f - 4.0f * age) * particle.initialSize;
}

void ParticleImplodingGlow::updateParticleColor(e2d::Particle& particle, float age, float /*dt*/) {
    particle.color.a = age <= 0.5f ? 0.2f : 2.0f * age - 1.0f;
}

} // namespace particle
