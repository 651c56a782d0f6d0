// ParticleDustFlare: its age curves.
#include "effects/ParticleDustFlare.h"

namespace particle {

// Makes the piece its own particle hook once loading has succeeded, so the curves below drive its
// particles.
bool ParticleDustFlare::initWithDictionary(const e2d::ValueMap& dict, const std::string& dirname) {
    if (!ParticleEffect::initWithDictionary(dict, dirname)) {
        return false;
    }
    setDelegate(this);
    return true;
}

void ParticleDustFlare::updateParticleSize(e2d::Particle& particle, float age, float /*dt*/) {
    particle.size = (age - 1.0f) * particle.initialSize;
}

void ParticleDustFlare::updateParticleSpeed(e2d::Particle& particle, float age, float /*dt*/) {
    float factor = 0;
    // The factor falls from 0.45 at age 0 to 0.42 at 0.03, steps down to about 0.33, then runs
    // linearly to 0 at age 1 and stays there.
    if (age <= 0.03f) {
        factor = 0.45f - age;
    } else if (age <= 1.0f) {
        factor = 0.34f - 0.34f * age;
    }
    particle.speed = factor * particle.initialSpeed;
}

} // namespace particle
