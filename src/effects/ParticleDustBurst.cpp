// ParticleDustBurst: its scale settings.
#include "effects/ParticleDustBurst.h"

namespace particle {

// Stretches the dust through height alone: the base height goes from 0.2 to 1.2 while the base
// width stays at 0.2. A failed base load returns before anything is overridden.
bool ParticleDustBurst::initWithDictionary(const e2d::ValueMap& dict, const std::string& dirname) {
    if (!ParticleEffect::initWithDictionary(dict, dirname)) {
        return false;
    }
    ScaleSettings scales;
    scales.startHeight = 0.2f;
    scales.startHeightVar = 0.1f;
    scales.endHeight = 1.2f;
    scales.endHeightVar = 0.3f;
    scales.startWidth = 0.2f;
    scales.startWidthVar = 0.2f;
    scales.endWidth = 0.2f;
    applyScaleSettings(scales);
    return true;
}

} // namespace particle
