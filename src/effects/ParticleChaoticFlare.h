// ParticleChaoticFlare: tall, thin flares thrown in every direction; their streaky look comes from the
// scales.
#pragma once

#include "effects/ParticleEffect.h"

namespace particle {

class ParticleChaoticFlare : public ParticleEffect {
public:
    static constexpr const char* DEFINITION_FILE = "chaoticFlare.plist";

    [[nodiscard]] static ParticleChaoticFlare* create() { return createEffect<ParticleChaoticFlare>(); }
    ParticleChaoticFlare() = default;
    bool init() override { return initWithFile(DEFINITION_FILE); }
    bool initWithDictionary(const e2d::ValueMap& dict, const std::string& dirname) override;
};

} // namespace particle
