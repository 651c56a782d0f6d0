// ParticleFlatGlow: its age curves.
#include "effects/ParticleFlatGlow.h"

namespace particle {

bool ParticleFlatGlow::initWithDictionary(const e2d::ValueMap& dict, const std::string& dirname) {
    if (!ParticleEffect::initWithDictionary(dict, dirname)) {
        return false;
    }
    setDelegate(this);
    return true;
}

// The two branches of each curve meet where they switch: height is 0.2 at age 0.5 and reaches 0 at
// age 1; width is 10 at age 0.8, then shoots up to 26 at age 1.
void ParticleFlatGlow::updateParticleScale(e2d::Particle& particle, float age, float /*dt*/) {
    particle.heightScale = age <= 0.5f ? 0.2f : 0.4f - 0.4f * age;
    particle.widthScale = age <= 0.8f ? 12.5f * age : 80.0f * age - 54.0f;
}

} // namespace particle
