// ParticleStarGlow: its age curves.
#include "effects/ParticleStarGlow.h"

namespace particle {

bool ParticleStarGlow::initWithDictionary(const e2d::ValueMap& dict, const std::string& dirname) {
    if (!ParticleEffect::initWithDictionary(dict, dirname)) {
        return false;
    }
    setDelegate(this);
    return true;
}

// Grows from 0.8 of the initial size at age 0 to 1.4 at age 0.6. Later calls write nothing and
// leave the size as it stands.
void ParticleStarGlow::updateParticleSize(e2d::Particle& particle, float age, float /*dt*/) {
    if (age <= 0.6f) {
        particle.size = (age + 0.8f) * particle.initialSize;
    }
}

void ParticleStarGlow::updateParticleColor(e2d::Particle& particle, float age, float /*dt*/) {
    particle.color.a = age <= 0.03f ? 3.0f * age : 0.9f - 0.9f * age;
}

} // namespace particle
