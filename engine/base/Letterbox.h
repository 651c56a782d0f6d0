// Letterbox: how the design area sits on a surface of any pixel size.
//
// The design area keeps its shape: it is scaled by one factor, the largest
// that fits the surface, and centred, with bars on the two sides (a wide
// window) or above and below (a tall one). Design points have their origin
// at the bottom-left and y going up; surface pixels have their origin at the
// top-left and y going down. Drawing and touches both go through this one
// mapping, so a touch lands on what is drawn under it.
//
// Depends on the engine's geometry only.
#pragma once

#include "engine/base/Geometry.h"

namespace e2d {

struct Letterbox {
    Size design{480, 800};
    // Pixels per design point, the same along both axes.
    float scale = 1;
    // Where the design area's top-left corner lies, in surface pixels.
    Vec2 offset;

    // A design or surface size that is not positive gives the identity mapping of `design`.
    [[nodiscard]] static Letterbox fit(const Size& design, const Size& surface);

    Vec2 toPixels(const Vec2& point) const;
    Vec2 toPoints(const Vec2& pixel) const;
    // The design area on the surface, in pixels from the top-left.
    Rect viewport() const;
    // Whether a surface pixel falls on the design area (edges included, as
    // a touch at the screen's edge is on it) rather than on a bar.
    bool covers(const Vec2& pixel) const;
};

} // namespace e2d
