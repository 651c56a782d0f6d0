// ParticleBurstFlare: the outward burst of flares that follows an imploding flare.
#pragma once

#include "effects/ParticleEffect.h"

namespace particle {

class ParticleBurstFlare : public ParticleEffect {
public:
    static constexpr const char* DEFINITION_FILE = "burstFlare.plist";

    [[nodiscard]] static ParticleBurstFlare* create() { return createEffect<ParticleBurstFlare>(); }
    ParticleBurstFlare() = default;
    bool init() override { return initWithFile(DEFINITION_FILE); }
};

} // namespace particle
