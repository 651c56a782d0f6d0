// ParticleImplodingGlow: a glow that swells for 0.9 s, then collapses, brightening as it does.
#pragma once

#include "effects/ParticleEffect.h"
#include "engine/particle/ParticleSystemDelegate.h"

namespace particle {

// Ties a particle effect to the engine's per-particle delegate hooks. The definition file named
// here is loaded by init(), the dictionary override can then adjust what was read, and the two
// update overrides take over size and color, leaving speed without an override.
class ParticleImplodingGlow : public ParticleEffect, public e2d::ParticleSystemDelegate {
public:
    static constexpr const char* DEFINITION_FILE = "implodingGlow.plist";

    [[nodiscard]] static ParticleImplodingGlow* create() { return createEffect<ParticleImplodingGlow>(); }
    ParticleImplodingGlow() = default;
    bool init() override { return initWithFile(DEFINITION_FILE); }
    bool initWithDictionary(const e2d::ValueMap& dict, const std::string& dirname) override;

    void updateParticleSize(e2d::Particle& particle, float age, float dt) override;
    void updateParticleColor(e2d::Particle& particle, float age, float dt) override;
};

} // namespace particle
