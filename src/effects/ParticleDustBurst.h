// ParticleDustBurst: dust thrown up by a ground hit, stretching upwards as it rises.
#pragma once

#include "effects/ParticleEffect.h"

namespace particle {

class ParticleDustBurst : public ParticleEffect {
public:
    static constexpr const char* DEFINITION_FILE = "dustBurst.plist";

    [[nodiscard]] static ParticleDustBurst* create() { return createEffect<ParticleDustBurst>(); }
    ParticleDustBurst() = default;
    bool init() override { return initWithFile(DEFINITION_FILE); }
    bool initWithDictionary(const e2d::ValueMap& dict, const std::string& dirname) override;
};

} // namespace particle
