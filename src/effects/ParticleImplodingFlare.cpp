// ParticleImplodingFlare: its age curves.
#include "effects/ParticleImplodingFlare.h"

namespace particle {

bool ParticleImplodingFlare::initWithDictionary(const e2d::ValueMap& dict, const std::string& dirname) {
    if (!ParticleEffect::initWithDictionary(dict, dirname)) {
        return false;
    }
    // Applied once the base class has read the definition; the fields not set here keep their
    // ScaleSettings defaults.
    ScaleSettings scales;
    scales.startHeight = 1.5f;
    scales.startHeightVar = 1.0f;
    scales.endHeight = 2.5f;
    applyScaleSettings(scales);
    setDelegate(this);
    return true;
}

// An absolute speed, not a factor of initialSpeed, so the definition's speed plays no part: 150 at
// age 0, 140 at age 1.
void ParticleImplodingFlare::updateParticleSpeed(e2d::Particle& particle, float age, float /*dt*/) {
    particle.speed = 150.0f - 10.0f * age;
}

void ParticleImplodingFlare::updateParticleColor(e2d::Particle& particle, float age, float /*dt*/) {
    particle.color.a = age < 0.5f ? 2.0f * age : 1.0f - 2.0f * age;
}

} // namespace particle
