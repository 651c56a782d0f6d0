// InfoPlacement: where a level's name and best time stand beside it on the map.
//
// The words go to the first of a few places round the level (up and right
// first, as the map was drawn) where their box crosses no stretch of the
// path between levels and no level button, so that a line never runs
// through "LV 1" or its time.
//
// Depends on the engine's geometry only.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"

namespace kt_game_skyrift {

struct InfoPlacement {
    // Whether the segment from `a` to `b` passes through `box`.
    [[nodiscard]] static bool crosses(const e2d::Rect& box, const e2d::Vec2& a, const e2d::Vec2& b);
    // The first of `centres` at which a box of `size` is clear of every
    // segment of `path` (consecutive points) and of `buttons`; the first
    // centre when none is.
    [[nodiscard]] static e2d::Vec2 choose(const std::vector<e2d::Vec2>& centres, const e2d::Size& size,
                                          const std::vector<e2d::Vec2>& path,
                                          const std::vector<e2d::Rect>& buttons);
};

} // namespace kt_game_skyrift
