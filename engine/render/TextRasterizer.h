// TextRasterizer: turns laid-out lines of text into straight-alpha RGBA
// pixels with the label effects, layered bottom to top: shadow, glow,
// outline, text.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

typedef struct _TTF_Font TTF_Font;

namespace e2d {

class TextRasterizer {
public:
    static constexpr int GLOW_RADIUS = 3;

    struct Style {
        Color4B textColor = Color4B::WHITE;
        int outlineSize = 0; // 0: no outline
        Color4B outlineColor;
        bool shadow = false;
        Color4B shadowColor;
        Vec2 shadowOffset; // points, y up
        int shadowBlur = 0;
        bool glow = false;
        Color4B glowColor;
    };

    struct Line {
        std::string text;
        Vec2 topLeft; // of the glyphs (without outline), box pixels from the top-left
    };

    // Extra pixels around the box on every side that the effects may reach.
    static int padding(const Style& style);
    // Pixels of `box` grown by padding() on every side.
    [[nodiscard]] static bool render(TTF_Font* font, const std::vector<Line>& lines, const Size& box,
                                     const Style& style, Image& out);
};

} // namespace e2d
