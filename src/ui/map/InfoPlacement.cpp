// InfoPlacement: a segment against a box (clipping the segment to the box's
// slabs), and the first clear place.
#include "ui/map/InfoPlacement.h"

#include <algorithm>
#include <cmath>

namespace kt_game_skyrift {

namespace {

// Narrows [low, high] to the part of the segment inside one slab; false once it is empty.
bool clipToSlab(float start, float delta, float min, float max, float& low, float& high) {
    if (std::fabs(delta) < 1e-6f) return start >= min && start <= max;
    float t0 = (min - start) / delta, t1 = (max - start) / delta;
    if (t0 > t1) std::swap(t0, t1);
    low = std::max(low, t0);
    high = std::min(high, t1);
    return low <= high;
}

bool clear(const e2d::Rect& box, const std::vector<e2d::Vec2>& path, const std::vector<e2d::Rect>& buttons) {
    for (size_t k = 1; k < path.size(); ++k) {
        if (InfoPlacement::crosses(box, path[k - 1], path[k])) return false;
    }
    return std::none_of(buttons.begin(), buttons.end(),
                        [&box](const e2d::Rect& button) { return box.intersectsRect(button); });
}

} // namespace

bool InfoPlacement::crosses(const e2d::Rect& box, const e2d::Vec2& a, const e2d::Vec2& b) {
    float low = 0, high = 1;
    return clipToSlab(a.x, b.x - a.x, box.getMinX(), box.getMaxX(), low, high) &&
           clipToSlab(a.y, b.y - a.y, box.getMinY(), box.getMaxY(), low, high);
}

e2d::Vec2 InfoPlacement::choose(const std::vector<e2d::Vec2>& centres, const e2d::Size& size,
                                const std::vector<e2d::Vec2>& path, const std::vector<e2d::Rect>& buttons) {
    for (const e2d::Vec2& centre : centres) {
        const e2d::Rect box(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
        if (clear(box, path, buttons)) return centre;
    }
    return centres.empty() ? e2d::Vec2::ZERO : centres.front();
}

} // namespace kt_game_skyrift
