// ParticleGrowingFlare: its age curves.
#include "effects/ParticleGrowingFlare.h"

namespace particle {

bool ParticleGrowingFlare::initWithDictionary(const e2d::ValueMap& dict, const std::string& dirname) {
    if (!ParticleEffect::initWithDictionary(dict, dirname)) {
        return false;
    }
    setDelegate(this);
    return true;
}

void ParticleGrowingFlare::updateParticleSize(e2d::Particle& particle, float age, float /*dt*/) {
    particle.size = (age <= 0.4f ? age : 0.67f * age + 0.13f) * particle.initialSize;
}

// Begins at 2.2 times the initial speed, is down to about 0.4 at age 0.23 and comes to rest at age
// 1.
void ParticleGrowingFlare::updateParticleSpeed(e2d::Particle& particle, float age, float /*dt*/) {
    particle.speed = (age <= 0.23f ? 2.2f - 7.8f * age : 0.5f - 0.5f * age) * particle.initialSpeed;
}

} // namespace particle
