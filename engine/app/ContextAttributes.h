// ContextAttributes: the colour, depth and stencil bits asked of the drawing
// context. The application's context hook sets them before the view exists.
#pragma once

namespace e2d {

struct ContextAttributes {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

} // namespace e2d
