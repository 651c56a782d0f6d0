// ParticlePangFlare: the cartoon "pang" flash: flares that widen from nothing as they fly.
#pragma once

#include "effects/ParticleEffect.h"

namespace particle {

class ParticlePangFlare : public ParticleEffect {
public:
    static constexpr const char* DEFINITION_FILE = "pangFlare.plist";

    [[nodiscard]] static ParticlePangFlare* create() { return createEffect<ParticlePangFlare>(); }
    ParticlePangFlare() = default;
    bool init() override { return initWithFile(DEFINITION_FILE); }
    bool initWithDictionary(const e2d::ValueMap& dict, const std::string& dirname) override;
};

} // namespace particle
