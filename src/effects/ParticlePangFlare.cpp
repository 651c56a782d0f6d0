// ParticlePangFlare: its scale settings.
#include "effects/ParticlePangFlare.h"

namespace particle {

bool ParticlePangFlare::initWithDictionary(const e2d::ValueMap& dict, const std::string& dirname) {
    if (!ParticleEffect::initWithDictionary(dict, dirname)) {
        return false;
    }
    // The width starts around 0, with a variation of 0.5, and ends at 1.2, while the height only
    // goes from 1.0 to 1.2, so the flares mostly widen.
    ScaleSettings scales;
    scales.startHeight = 1.0f;
    scales.endHeight = 1.2f;
    scales.startWidth = 0;
    scales.startWidthVar = 0.5f;
    scales.endWidth = 1.2f;
    applyScaleSettings(scales);
    return true;
}

} // namespace particle
