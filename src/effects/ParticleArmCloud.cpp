// ParticleArmCloud: its scale settings.
#include "effects/ParticleArmCloud.h"

namespace particle {

// Replaces seven of the eight scale parameters once the base class has loaded the definition file;
// endWidthVar is left unset, so the file's value survives there.
bool ParticleArmCloud::initWithDictionary(const e2d::ValueMap& dict, const std::string& dirname) {
    if (!ParticleEffect::initWithDictionary(dict, dirname)) {
        return false;
    }
    ScaleSettings scales;
    scales.startHeight = 0;
    scales.startHeightVar = 0.2f;
    scales.endHeight = 1.0f;
    scales.endHeightVar = 0.2f;
    scales.startWidth = 0;
    scales.startWidthVar = 0.3f;
    scales.endWidth = 0.2f;
    applyScaleSettings(scales);
    return true;
}

} // namespace particle
