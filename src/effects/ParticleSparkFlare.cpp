// ParticleSparkFlare: its age curves.
#include "effects/ParticleSparkFlare.h"

namespace particle {

bool ParticleSparkFlare::initWithDictionary(const e2d::ValueMap& dict, const std::string& dirname) {
    if (!ParticleEffect::initWithDictionary(dict, dirname)) {
        return false;
    }
    // The width is the same at start and end: growth comes from updateParticleSize, not from these
    // settings.
    ScaleSettings scales;
    scales.startWidth = 0.5f;
    scales.endWidth = 0.5f;
    applyScaleSettings(scales);
    setDelegate(this);
    return true;
}

// At age 0.5 a spark has half its initial size, at age 1 all of it.
void ParticleSparkFlare::updateParticleSize(e2d::Particle& particle, float age, float /*dt*/) {
    particle.size = age * particle.initialSize;
}

// At age 1 a spark still has 0.6 of its initial speed.
void ParticleSparkFlare::updateParticleSpeed(e2d::Particle& particle, float age, float /*dt*/) {
    particle.speed = (1.0f - 0.4f * age) * particle.initialSpeed;
}

} // namespace particle
