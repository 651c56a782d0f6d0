// ParticleFadeGlow: a glow that holds its size for a second and then shrinks away.
#pragma once

#include "effects/ParticleEffect.h"
#include "engine/particle/ParticleSystemDelegate.h"

namespace particle {

class ParticleFadeGlow : public ParticleEffect, public e2d::ParticleSystemDelegate {
public:
    static constexpr const char* DEFINITION_FILE = "fadeGlow.plist";

    [[nodiscard]] static ParticleFadeGlow* create() { return createEffect<ParticleFadeGlow>(); }
    ParticleFadeGlow() = default;
    bool init() override { return initWithFile(DEFINITION_FILE); }
    bool initWithDictionary(const e2d::ValueMap& dict, const std::string& dirname) override;

    void updateParticleSize(e2d::Particle& particle, float age, float dt) override;
};

} // namespace particle
