// ParticleCandleFlare: the flickering flame at the heart of a cartoon explosion.
#pragma once

#include "effects/ParticleEffect.h"

namespace particle {

class ParticleCandleFlare : public ParticleEffect {
public:
    static constexpr const char* DEFINITION_FILE = "candleFlare.plist";

    [[nodiscard]] static ParticleCandleFlare* create() { return createEffect<ParticleCandleFlare>(); }
    ParticleCandleFlare() = default;
    bool init() override { return initWithFile(DEFINITION_FILE); }
};

} // namespace particle
