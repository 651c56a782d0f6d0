// Particle: one live particle of a ParticleSystem.
//
// Besides the usual emitter state (position, colour, size, rotation and the
// per-mode motion values) every particle carries its age, its emission size
// and speed, its heading and speed as separate values and a width and height
// scale, so per-particle hooks can shape a particle as closed-form functions
// of its age.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace e2d {

struct Particle {
    // Position relative to where the emitter was when the particle left it.
    Vec2 pos;
    // The emitter's position (world space, or node space when grouped) at emission.
    Vec2 startPos;

    Color4F color;
    Color4F deltaColor; // per second
    float size = 0;
    float deltaSize = 0; // per second
    float rotation = 0;  // degrees, clockwise
    float deltaRotation = 0;
    float timeToLive = 0;

    // Seconds since emission, and the size and speed it was emitted with.
    float age = 0;
    float initialSize = 0;
    float initialSpeed = 0;
    // Heading in radians: the direction of travel in gravity mode, the angle
    // around the source in radius mode.
    float angle = 0;
    // Current speed in gravity mode (points per second).
    float speed = 0;

    float widthScale = 1;
    float widthScaleDelta = 0;
    float heightScale = 1;
    float heightScaleDelta = 0;

    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0;
    float tangentialAccel = 0;

    // Radius mode.
    float radius = 0;
    float deltaRadius = 0;
    float degreesPerSecond = 0; // radians per second, despite the customary name
};

} // namespace e2d
