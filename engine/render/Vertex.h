// Vertex: one corner of a drawn triangle in world (design) points, with its
// colour (straight alpha) and its normalised texture coordinate (0,0 = the
// texture's top-left pixel row, as images are stored).
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace e2d {

struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

// Four corners of a quad: bottom-left, bottom-right, top-left, top-right.
struct Quad {
    Vertex bl, br, tl, tr;
};

} // namespace e2d
