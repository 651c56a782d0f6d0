// BezierConfig: the two control points and the end point of a cubic Bezier flight.
//
// For BezierTo the points are positions in the target's parent space; for
// BezierBy they are offsets from where the target starts.
#pragma once

#include "engine/base/Geometry.h"

namespace e2d {

struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// The point at t on the cubic curve p0 -> p3 with control points p1 and p2;
// exactly p0 at t = 0 and exactly p3 at t = 1.
inline Vec2 bezierPoint(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float t) {
    const float u = 1 - t;
    const float a = u * u * u;
    const float b = 3 * t * u * u;
    const float c = 3 * t * t * u;
    const float d = t * t * t;
    return Vec2(a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y);
}

} // namespace e2d
