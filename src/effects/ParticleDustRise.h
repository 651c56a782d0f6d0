// ParticleDustRise: dust columns that rise and slow to a stop within about a second.
#pragma once

#include "effects/ParticleEffect.h"
#include "engine/particle/ParticleSystemDelegate.h"

namespace particle {

class ParticleDustRise : public ParticleEffect, public e2d::ParticleSystemDelegate {
public:
    static constexpr const char* DEFINITION_FILE = "dustRise.plist";

    [[nodiscard]] static ParticleDustRise* create() { return createEffect<ParticleDustRise>(); }
    ParticleDustRise() = default;
    bool init() override { return initWithFile(DEFINITION_FILE); }
    bool initWithDictionary(const e2d::ValueMap& dict, const std::string& dirname) override;

    void updateParticleSpeed(e2d::Particle& particle, float age, float dt) override;
};

} // namespace particle
