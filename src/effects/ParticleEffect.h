// ParticleEffect: the common base of the game's explosion pieces.
//
// Each piece is a particle system loaded from its own definition file; some
// pieces then overwrite a few width/height scale parameters in code, and the
// connected ones (those that also derive from the hook interface) point the
// system's hook at themselves so their closed-form age curves replace the
// engine's linear rules.
#pragma once

#include <string>

#include "engine/particle/ParticleSystem.h"

namespace particle {

class ParticleEffect : public e2d::ParticleSystem {
public:
    // The usual two-step creation: allocate, init() from the definition file,
    // autorelease; nullptr (with a log line from the loader) when that fails.
    template <typename T> static T* createEffect() {
        T* effect = new T();
        if (effect->init()) {
            effect->autorelease();
            return effect;
        }
        delete effect;
        return nullptr;
    }

    // The width/height scale parameters a piece may set after loading; a
    // field left unset keeps what the definition file gave.
    struct ScaleSettings {
        float startHeight = UNSET, startHeightVar = UNSET, endHeight = UNSET, endHeightVar = UNSET;
        float startWidth = UNSET, startWidthVar = UNSET, endWidth = UNSET, endWidthVar = UNSET;
    };
    static constexpr float UNSET = -1e30f;

    void applyScaleSettings(const ScaleSettings& settings);

protected:
    ParticleEffect() = default;
};

} // namespace particle
