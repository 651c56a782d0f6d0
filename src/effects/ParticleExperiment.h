// ParticleExperiment: a test bed for new flare curves; for now it flies
// exactly like the growing flare, from the same definition file.
#pragma once

#include "effects/ParticleGrowingFlare.h"

namespace particle {

class ParticleExperiment : public ParticleGrowingFlare {
public:
    [[nodiscard]] static ParticleExperiment* create() { return createEffect<ParticleExperiment>(); }
    ParticleExperiment() = default;
};

} // namespace particle
