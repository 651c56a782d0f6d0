// ParticleDustFlare: a fast dust flash: a sharp kick in the first frames, then a steady slow-down.
#pragma once

#include "effects/ParticleEffect.h"
#include "engine/particle/ParticleSystemDelegate.h"

namespace particle {

class ParticleDustFlare : public ParticleEffect, public e2d::ParticleSystemDelegate {
public:
    static constexpr const char* DEFINITION_FILE = "dustFlare.plist";

    [[nodiscard]] static ParticleDustFlare* create() { return createEffect<ParticleDustFlare>(); }
    ParticleDustFlare() = default;
    bool init() override { return initWithFile(DEFINITION_FILE); }
    bool initWithDictionary(const e2d::ValueMap& dict, const std::string& dirname) override;

    void updateParticleSize(e2d::Particle& particle, float age, float dt) override;
    void updateParticleSpeed(e2d::Particle& particle, float age, float dt) override;
};

} // namespace particle
