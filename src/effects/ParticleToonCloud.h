// ParticleToonCloud: round cartoon smoke puffs.
#pragma once

#include "effects/ParticleEffect.h"

namespace particle {

// Plain file-driven effect: with neither a delegate nor a dictionary override, this class adds
// nothing to what the definition file and ParticleEffect give.
class ParticleToonCloud : public ParticleEffect {
public:
    static constexpr const char* DEFINITION_FILE = "toonCloud.plist";

    [[nodiscard]] static ParticleToonCloud* create() { return createEffect<ParticleToonCloud>(); }
    ParticleToonCloud() = default;
    bool init() override { return initWithFile(DEFINITION_FILE); }
};

} // namespace particle
