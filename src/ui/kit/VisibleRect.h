// The visible part of the design area, against which every screen places its
// nodes: its rectangle, centre, edge midpoints and corners, in design points.
//
// Taken from the director once, on the first call, and kept for the run: the
// design resolution is fixed at launch and never changes afterwards.
#pragma once

#include "engine/base/Geometry.h"

namespace kt_game_skyrift {

class VisibleRect {
public:
    VisibleRect() = delete;

    static e2d::Rect getVisibleRect();

    static e2d::Vec2 left();
    static e2d::Vec2 right();
    static e2d::Vec2 top();
    static e2d::Vec2 bottom();
    static e2d::Vec2 center();
    static e2d::Vec2 leftTop();
    static e2d::Vec2 rightTop();
    static e2d::Vec2 leftBottom();
    static e2d::Vec2 rightBottom();

private:
    static const e2d::Rect& rect();
};

} // namespace kt_game_skyrift
