// ParticleEffectGenerator: the composite explosions, each a plain container
// holding several particle pieces at its origin.
//
// The caller positions the container and adds it to the scene. Every piece
// removes itself once it has finished, so a spent explosion leaves only its
// empty container behind. A piece whose definition file cannot be loaded is
// left out (the loader logs why) rather than taking the whole effect down.
#pragma once

#include "engine/scene/Node.h"

namespace particle {

class ParticleEffectGenerator {
public:
    ParticleEffectGenerator() = delete;

    // The player's craft destroyed.
    static e2d::Node* getFlareEffectEmitter();
    // A boss destroyed; placed at the boss's centre.
    static e2d::Node* getBigBangEffectEmitter();
    static e2d::Node* getChaoticFlareEffectEmitter();
    static e2d::Node* getBurstFlareEffectEmitter();
    static e2d::Node* getGroudExplodeEffectEmitter();
    static e2d::Node* getArmExplodeEffectEmitter();
    static e2d::Node* getCartoonExplodeEffectEmitter();
    static e2d::Node* getAreaBangEffectEmitter();
    static e2d::Node* getExperimentEffectEmitter();
};

} // namespace particle
