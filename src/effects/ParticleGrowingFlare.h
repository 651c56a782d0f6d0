// ParticleGrowingFlare: flares that shoot out, brake hard in the first quarter second and keep
// growing while they drift.
#pragma once

#include "effects/ParticleEffect.h"
#include "engine/particle/ParticleSystemDelegate.h"

namespace particle {

class ParticleGrowingFlare : public ParticleEffect, public e2d::ParticleSystemDelegate {
public:
    static constexpr const char* DEFINITION_FILE = "growingFlare.plist";

    [[nodiscard]] static ParticleGrowingFlare* create() { return createEffect<ParticleGrowingFlare>(); }
    ParticleGrowingFlare() = default;
    bool init() override { return initWithFile(DEFINITION_FILE); }
    bool initWithDictionary(const e2d::ValueMap& dict, const std::string& dirname) override;

    void updateParticleSize(e2d::Particle& particle, float age, float dt) override;
    void updateParticleSpeed(e2d::Particle& particle, float age, float dt) override;
};

} // namespace particle
