// ParticleFlatGlow: the flat horizontal streak of a big explosion: a thin line that stretches
// wider and wider and, after half a second, flattens to nothing.
#pragma once

#include "effects/ParticleEffect.h"
#include "engine/particle/ParticleSystemDelegate.h"

namespace particle {

class ParticleFlatGlow : public ParticleEffect, public e2d::ParticleSystemDelegate {
public:
    static constexpr const char* DEFINITION_FILE = "flatGlow.plist";

    [[nodiscard]] static ParticleFlatGlow* create() { return createEffect<ParticleFlatGlow>(); }
    ParticleFlatGlow() = default;
    bool init() override { return initWithFile(DEFINITION_FILE); }
    bool initWithDictionary(const e2d::ValueMap& dict, const std::string& dirname) override;

    void updateParticleScale(e2d::Particle& particle, float age, float dt) override;
};

} // namespace particle
