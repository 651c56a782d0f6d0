// ParticleBurningFlare: the slow burning flare left where the player's craft went down.
#pragma once

#include "effects/ParticleEffect.h"

namespace particle {

class ParticleBurningFlare : public ParticleEffect {
public:
    static constexpr const char* DEFINITION_FILE = "burningFlare.plist";

    [[nodiscard]] static ParticleBurningFlare* create() { return createEffect<ParticleBurningFlare>(); }
    ParticleBurningFlare() = default;
    bool init() override { return initWithFile(DEFINITION_FILE); }
};

} // namespace particle
