// Helpers for the particle hook tests: a definition dictionary for one
// motionless particle of known size and life, and a stepper that advances a
// system in exact binary-fraction frames so ages land on the curve's corners.
#pragma once

#include "engine/base/Value.h"
#include "engine/particle/ParticleSystem.h"

namespace particle_test {

inline e2d::ValueMap oneParticleDefinition(float size, float life) {
    e2d::ValueMap dict;
    dict["maxParticles"] = e2d::Value(1);
    dict["particleLifespan"] = e2d::Value(life);
    dict["emissionRate"] = e2d::Value(1000.0f);
    dict["duration"] = e2d::Value(-1.0f);
    dict["startParticleSize"] = e2d::Value(size);
    dict["finishParticleSize"] = e2d::Value(0.0f);
    dict["startColorAlpha"] = e2d::Value(1.0f);
    dict["finishColorAlpha"] = e2d::Value(0.0f);
    // Linear scale rules that a connected system must ignore.
    dict["endWidthScale"] = e2d::Value(5.0f);
    dict["endHeightScale"] = e2d::Value(5.0f);
    return dict;
}

// Runs `frames` updates of `dt` and returns the one living particle.
inline const e2d::Particle& stepFrames(e2d::ParticleSystem& system, int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        system.update(dt);
    }
    return system.getParticles().front();
}

} // namespace particle_test
