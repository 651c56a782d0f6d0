// ParticleBlastWave: the expanding ring of an area explosion.
#pragma once

#include "effects/ParticleEffect.h"

namespace particle {

class ParticleBlastWave : public ParticleEffect {
public:
    static constexpr const char* DEFINITION_FILE = "blastWave.plist";

    [[nodiscard]] static ParticleBlastWave* create() { return createEffect<ParticleBlastWave>(); }
    ParticleBlastWave() = default;
    bool init() override { return initWithFile(DEFINITION_FILE); }
};

} // namespace particle
