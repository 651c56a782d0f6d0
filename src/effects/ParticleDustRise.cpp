// ParticleDustRise: its age curves.
#include "effects/ParticleDustRise.h"

namespace particle {

// Sets the column's scales over the loaded file, then hooks the piece to itself so that the speed
// curve below takes effect.
bool ParticleDustRise::initWithDictionary(const e2d::ValueMap& dict, const std::string& dirname) {
    if (!ParticleEffect::initWithDictionary(dict, dirname)) {
        return false;
    }
    ScaleSettings scales;
    scales.startHeight = 0.2f;
    scales.startHeightVar = 0.1f;
    scales.endHeight = 1.2f;
    scales.endHeightVar = 0.2f;
    scales.startWidth = 0.2f;
    scales.startWidthVar = 0.2f;
    scales.endWidth = 0.1f;
    applyScaleSettings(scales);
    setDelegate(this);
    return true;
}

void ParticleDustRise::updateParticleSpeed(e2d::Particle& particle, float age, float /*dt*/) {
    // Works from the initial speed, so nothing compounds between updates: the factor is 0.47 at
    // age 0.5 and crosses zero near age 0.943.
    particle.speed = (1.0f - 1.06f * age) * particle.initialSpeed;
}

} // namespace particle
