// ParticleStarGlow: the star-shaped flash of a big explosion: it swells for 0.6 s and flashes in
// almost at once, then fades out linearly.
#pragma once

#include "effects/ParticleEffect.h"
#include "engine/particle/ParticleSystemDelegate.h"

namespace particle {

class ParticleStarGlow : public ParticleEffect, public e2d::ParticleSystemDelegate {
public:
    static constexpr const char* DEFINITION_FILE = "starGlow.plist";

    [[nodiscard]] static ParticleStarGlow* create() { return createEffect<ParticleStarGlow>(); }
    ParticleStarGlow() = default;
    bool init() override { return initWithFile(DEFINITION_FILE); }
    bool initWithDictionary(const e2d::ValueMap& dict, const std::string& dirname) override;

    void updateParticleSize(e2d::Particle& particle, float age, float dt) override;
    void updateParticleColor(e2d::Particle& particle, float age, float dt) override;
};

} // namespace particle
