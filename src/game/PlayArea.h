// PlayArea: the visible rectangle of the design resolution, which every moving
// object is measured against (screen edges, grid size).
#pragma once

#include "engine/base/Geometry.h"

namespace kt_game_skyrift {

class PlayArea {
public:
    PlayArea() = delete;

    // The director's visible origin and size.
    static e2d::Rect rect();
};

} // namespace kt_game_skyrift
