// Letterbox: one scale, centred.
#include "engine/base/Letterbox.h"

#include <algorithm>

namespace e2d {

// Computes one scale and offset in fit(), which the point conversions, viewport() and covers() all
// share, so toPixels() and toPoints() undo each other.
Letterbox Letterbox::fit(const Size& design, const Size& surface) {
    Letterbox box;
    if (design.width <= 0 || design.height <= 0) return box;
    box.design = design;
    if (surface.width <= 0 || surface.height <= 0) return box;
    // The smaller ratio fits both axes: 480x800 on 960x1800 gives min(2, 2.25) = 2, so 960x1600 is
    // drawn and offset is (0, 100).
    box.scale = std::min(surface.width / design.width, surface.height / design.height);
    box.offset = Vec2((surface.width - design.width * box.scale) / 2,
                      (surface.height - design.height * box.scale) / 2);
    return box;
}

Vec2 Letterbox::toPixels(const Vec2& point) const {
    // Flips y: with height 800, a point at y = 800 lands on offset.y.
    return Vec2(offset.x + point.x * scale, offset.y + (design.height - point.y) * scale);
}

Vec2 Letterbox::toPoints(const Vec2& pixel) const {
    return Vec2((pixel.x - offset.x) / scale, design.height - (pixel.y - offset.y) / scale);
}

Rect Letterbox::viewport() const {
    return Rect(offset.x, offset.y, design.width * scale, design.height * scale);
}

bool Letterbox::covers(const Vec2& pixel) const {
    const Rect area = viewport();
    return pixel.x >= area.getMinX() && pixel.x <= area.getMaxX() && pixel.y >= area.getMinY() &&
           pixel.y <= area.getMaxY();
}

} // namespace e2d
