// ParticleChaoticFlare: its scale settings.
#include "effects/ParticleChaoticFlare.h"

namespace particle {

// Loads through the base class first so that these overrides land on top of the file's values; the
// three variances not set here keep what the file gave.
bool ParticleChaoticFlare::initWithDictionary(const e2d::ValueMap& dict, const std::string& dirname) {
    if (!ParticleEffect::initWithDictionary(dict, dirname)) {
        return false;
    }
    ScaleSettings scales;
    scales.startHeight = 2.0f;
    scales.startHeightVar = 0.5f;
    scales.endHeight = 1.2f;
    scales.startWidth = 0.5f;
    scales.endWidth = 0.3f;
    applyScaleSettings(scales);
    return true;
}

} // namespace particle
