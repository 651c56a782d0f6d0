// ParticleSparkFlare: sparks that grow from a point while they slow down gently.
#pragma once

#include "effects/ParticleEffect.h"
#include "engine/particle/ParticleSystemDelegate.h"

namespace particle {

// Pairs a file-defined particle effect with delegate hooks that work on single particles. Loading
// goes from init() to the definition file, with initWithDictionary() overridden to step into the
// parsed values; size and speed have hooks here, color has none.
class ParticleSparkFlare : public ParticleEffect, public e2d::ParticleSystemDelegate {
public:
    static constexpr const char* DEFINITION_FILE = "sparkFlare.plist";

    [[nodiscard]] static ParticleSparkFlare* create() { return createEffect<ParticleSparkFlare>(); }
    ParticleSparkFlare() = default;
    bool init() override { return initWithFile(DEFINITION_FILE); }
    bool initWithDictionary(const e2d::ValueMap& dict, const std::string& dirname) override;

    void updateParticleSize(e2d::Particle& particle, float age, float dt) override;
    void updateParticleSpeed(e2d::Particle& particle, float age, float dt) override;
};

} // namespace particle
