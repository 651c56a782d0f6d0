// ParticleEffect: applying the per-piece scale overrides.
#include "effects/ParticleEffect.h"

namespace particle {

namespace {

// Passes scale overrides to the particle system one setter at a time, skipping fields that still
// hold UNSET. The exact float comparison works because an untouched field holds that very
// constant, and 0 counts as a real override.
void applyIfSet(float value, void (e2d::ParticleSystem::*setter)(float), e2d::ParticleSystem& system) {
    if (value != ParticleEffect::UNSET) {
        (system.*setter)(value);
    }
}

} // namespace

// Has to run after the definition file is loaded, as the pieces do it in initWithDictionary.
void ParticleEffect::applyScaleSettings(const ScaleSettings& s) {
    applyIfSet(s.startHeight, &ParticleSystem::setStartHeightScale, *this);
    applyIfSet(s.startHeightVar, &ParticleSystem::setStartHeightScaleVar, *this);
    applyIfSet(s.endHeight, &ParticleSystem::setEndHeightScale, *this);
    applyIfSet(s.endHeightVar, &ParticleSystem::setEndHeightScaleVar, *this);
    applyIfSet(s.startWidth, &ParticleSystem::setStartWidthScale, *this);
    applyIfSet(s.startWidthVar, &ParticleSystem::setStartWidthScaleVar, *this);
    applyIfSet(s.endWidth, &ParticleSystem::setEndWidthScale, *this);
    applyIfSet(s.endWidthVar, &ParticleSystem::setEndWidthScaleVar, *this);
}

} // namespace particle
