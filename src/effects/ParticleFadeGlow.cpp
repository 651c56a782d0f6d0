// ParticleFadeGlow: its age curves.
#include "effects/ParticleFadeGlow.h"

namespace particle {

bool ParticleFadeGlow::initWithDictionary(const e2d::ValueMap& dict, const std::string& dirname) {
    if (!ParticleEffect::initWithDictionary(dict, dirname)) {
        return false;
    }
    setDelegate(this);
    return true;
}

// Up to age 1 the size is left untouched; beyond that it falls linearly: age 1.5 gives half the
// initial size, age 2 gives zero.
void ParticleFadeGlow::updateParticleSize(e2d::Particle& particle, float age, float /*dt*/) {
    if (age > 1.0f) {
        particle.size = (2.0f - age) * particle.initialSize;
    }
}

} // namespace particle
