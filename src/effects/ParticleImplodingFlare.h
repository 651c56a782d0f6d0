// ParticleImplodingFlare: flares that flash in and out in one second at a fixed speed, whatever the
// definition file gives.
#pragma once

#include "effects/ParticleEffect.h"
#include "engine/particle/ParticleSystemDelegate.h"

namespace particle {

class ParticleImplodingFlare : public ParticleEffect, public e2d::ParticleSystemDelegate {
public:
    static constexpr const char* DEFINITION_FILE = "implodingFlare.plist";

    [[nodiscard]] static ParticleImplodingFlare* create() { return createEffect<ParticleImplodingFlare>(); }
    ParticleImplodingFlare() = default;
    bool init() override { return initWithFile(DEFINITION_FILE); }
    bool initWithDictionary(const e2d::ValueMap& dict, const std::string& dirname) override;

    void updateParticleSpeed(e2d::Particle& particle, float age, float dt) override;
    void updateParticleColor(e2d::Particle& particle, float age, float dt) override;
};

} // namespace particle
