// ParticleCircleGlow: the round glow at the centre of a big explosion.
#pragma once

#include "effects/ParticleEffect.h"

namespace particle {

class ParticleCircleGlow : public ParticleEffect {
public:
    static constexpr const char* DEFINITION_FILE = "circleGlow.plist";

    [[nodiscard]] static ParticleCircleGlow* create() { return createEffect<ParticleCircleGlow>(); }
    ParticleCircleGlow() = default;
    bool init() override { return initWithFile(DEFINITION_FILE); }
};

} // namespace particle
