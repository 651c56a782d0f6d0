// ParticleArmCloud: smoke arms stretched outwards: they grow from nothing, taller than wide.
#pragma once

#include "effects/ParticleEffect.h"

namespace particle {

class ParticleArmCloud : public ParticleEffect {
public:
    static constexpr const char* DEFINITION_FILE = "armCloud.plist";

    [[nodiscard]] static ParticleArmCloud* create() { return createEffect<ParticleArmCloud>(); }
    ParticleArmCloud() = default;
    bool init() override { return initWithFile(DEFINITION_FILE); }
    bool initWithDictionary(const e2d::ValueMap& dict, const std::string& dirname) override;
};

} // namespace particle
