// ParticleEffectGenerator: which pieces make up each explosion, in draw order.
#include "effects/ParticleEffectGenerator.h"

#include "effects/ParticleArmCloud.h"
#include "effects/ParticleBlastWave.h"
#include "effects/ParticleBurningFlare.h"
#include "effects/ParticleBurstFlare.h"
#include "effects/ParticleCandleFlare.h"
#include "effects/ParticleChaoticFlare.h"
#include "effects/ParticleCircleGlow.h"
#include "effects/ParticleDustBurst.h"
#include "effects/ParticleDustFlare.h"
#include "effects/ParticleDustRise.h"
#include "effects/ParticleExperiment.h"
#include "effects/ParticleFlatGlow.h"
#include "effects/ParticleGrowingFlare.h"
#include "effects/ParticleImplodingFlare.h"
#include "effects/ParticleImplodingGlow.h"
#include "effects/ParticlePangFlare.h"
#include "effects/ParticleSparkFlare.h"
#include "effects/ParticleStarGlow.h"
#include "effects/ParticleToonCloud.h"

namespace particle {

namespace {

// Adds a piece at the container's origin; a piece that failed to load is skipped.
e2d::ParticleSystem* addPiece(e2d::Node* container, e2d::ParticleSystem* piece, int z) {
    // Checking here lets callers pass the result of create() straight in; an explosion with a
    // missing piece still shows the others.
    if (!piece) {
        return nullptr;
    }
    piece->setPosition(e2d::Vec2::ZERO);
    // Each piece leaves the container when it finishes, but nothing here removes the container
    // itself, so an emptied one stays until the caller takes it away.
    piece->setAutoRemoveOnFinish(true);
    container->addChild(piece, z);
    return piece;
}

// Accepts null so that a call to addPiece can be nested as the argument, even when the piece
// failed to load.
void setColors(e2d::ParticleSystem* piece, const e2d::Color4F& start, const e2d::Color4F& end) {
    if (piece) {
        piece->setStartColor(start);
        piece->setEndColor(end);
    }
}

} // namespace

// The returned node has no parent or position yet; the caller attaches and places it, and the
// pieces follow because they sit at its origin.
e2d::Node* ParticleEffectGenerator::getFlareEffectEmitter() {
    e2d::Node* node = e2d::Node::create();
    addPiece(node, ParticleBurningFlare::create(), 1);
    return node;
}

// All four pieces share z 1, so only the order of the calls separates them.
e2d::Node* ParticleEffectGenerator::getBigBangEffectEmitter() {
    e2d::Node* node = e2d::Node::create();
    addPiece(node, ParticleCircleGlow::create(), 1);
    if (auto* star = addPiece(node, ParticleStarGlow::create(), 1)) {
        // Replaces the start size from the star's definition file for this explosion only; other
        // users of the piece are unaffected.
        star->setStartSize(300);
    }
    addPiece(node, ParticleFlatGlow::create(), 1);
    addPiece(node, ParticleImplodingGlow::create(), 1);
    return node;
}

e2d::Node* ParticleEffectGenerator::getChaoticFlareEffectEmitter() {
    e2d::Node* node = e2d::Node::create();
    addPiece(node, ParticleChaoticFlare::create(), 1);
    return node;
}

// Both pieces are added in the same call with no delay, so any gap between the implosion and the
// burst has to come from the pieces themselves.
e2d::Node* ParticleEffectGenerator::getBurstFlareEffectEmitter() {
    e2d::Node* node = e2d::Node::create();
    addPiece(node, ParticleImplodingFlare::create(), 1);
    addPiece(node, ParticleBurstFlare::create(), 1);
    return node;
}

e2d::Node* ParticleEffectGenerator::getGroudExplodeEffectEmitter() {
    const e2d::Color4F orange(1.0f, 0.5f, 0.3f, 1.0f);
    e2d::Node* node = e2d::Node::create();
    addPiece(node, ParticleDustFlare::create(), 2);
    // A second dust flare lies under the first one, which keeps its file colours. Start and end
    // get the same orange, so the base tint does not shift over a particle's life.
    setColors(addPiece(node, ParticleDustFlare::create(), 1), orange, orange);
    addPiece(node, ParticleDustBurst::create(), 3);
    addPiece(node, ParticleDustRise::create(), 4);
    return node;
}

// The z values set the layering, not the call order: the toon cloud is at the back, the arms are
// above it and the pang flare is in front.
e2d::Node* ParticleEffectGenerator::getArmExplodeEffectEmitter() {
    e2d::Node* node = e2d::Node::create();
    addPiece(node, ParticleArmCloud::create(), 2);
    addPiece(node, ParticleToonCloud::create(), 1);
    addPiece(node, ParticlePangFlare::create(), 3);
    return node;
}

e2d::Node* ParticleEffectGenerator::getCartoonExplodeEffectEmitter() {
    e2d::Node* node = e2d::Node::create();
    addPiece(node, ParticleCandleFlare::create(), 1);
    // The cloud sits above the candle flare and goes from opaque orange to a darker,
    // half-transparent one; the arm explosion uses the same piece with its file colours.
    setColors(addPiece(node, ParticleToonCloud::create(), 2), e2d::Color4F(1.0f, 0.5f, 0.3f, 1.0f),
              e2d::Color4F(0.8f, 0.3f, 0.1f, 0.5f));
    return node;
}

e2d::Node* ParticleEffectGenerator::getAreaBangEffectEmitter() {
    e2d::Node* node = e2d::Node::create();
    addPiece(node, ParticleBlastWave::create(), 1);
    addPiece(node, ParticleGrowingFlare::create(), 1);
    addPiece(node, ParticleSparkFlare::create(), 1);
    return node;
}

e2d::Node* ParticleEffectGenerator::getExperimentEffectEmitter() {
    e2d::Node* node = e2d::Node::create();
    addPiece(node, ParticleExperiment::create(), 1);
    return node;
}

} // namespace particle
