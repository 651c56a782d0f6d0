// TextRasterizer: SDL2_ttf glyph masks, blurred and shifted for the effects,
// composed with the straight-alpha "over" operator.
#include "engine/render/TextRasterizer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace e2d {
namespace {

// One coverage value per pixel of the canvas.
struct Mask {
    int width = 0;
    int height = 0;
    // Row-major, one byte per pixel: (x, y) sits at y * width + x.
    std::vector<uint8_t> alpha;

    Mask(int w, int h) : width(w), height(h), alpha(static_cast<size_t>(w) * h, 0) {}
    // Outside the mask the coverage reads as 0, so blur() can sum past the edges and paint() can
    // look up shifted positions without bounds checks of their own.
    uint8_t at(int x, int y) const {
        return (x < 0 || y < 0 || x >= width || y >= height) ? 0 : alpha[static_cast<size_t>(y) * width + x];
    }
};

// Adds the glyph coverage of `text` at (x, y) into the mask (max, so
// overlapping lines never darken each other).
void stamp(TTF_Font* font, const std::string& text, int x, int y, Mask& mask) {
    if (text.empty()) return;
    // Rendered in opaque white because only the alpha of the result is kept; the colour comes
    // later, in paint().
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) return;
    // RGBA32 fixes the byte order to R, G, B, A on any platform, which is what makes offset 3
    // below the alpha.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return;
    for (int row = 0; row < rgba->h; ++row) {
        // Rows are stepped by pitch, not by w * 4, since SDL may pad the end of a row.
        const auto* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch;
        int my = y + row;
        // Glyph rows and columns that fall off the canvas are clipped here, so a line may start at
        // a negative position.
        if (my < 0 || my >= mask.height) continue;
        for (int col = 0; col < rgba->w; ++col) {
            int mx = x + col;
            if (mx < 0 || mx >= mask.width) continue;
            uint8_t& cell = mask.alpha[static_cast<size_t>(my) * mask.width + mx];
            cell = std::max(cell, src[col * 4 + 3]);
        }
    }
    SDL_FreeSurface(rgba);
}

// Separable box blur, run twice for a softer, near-Gaussian edge.
void blur(Mask& mask, int radius) {
    if (radius <= 0) return;
    // Each pass reads the mask and writes here; writing in place would feed already blurred pixels
    // into their neighbours' sums.
    std::vector<uint8_t> tmp(mask.alpha.size());
    auto pass = [&](bool horizontal) {
        int lines = horizontal ? mask.height : mask.width;
        int span = horizontal ? mask.width : mask.height;
        for (int l = 0; l < lines; ++l) {
            for (int i = 0; i < span; ++i) {
                int sum = 0;
                for (int k = -radius; k <= radius; ++k) {
                    sum += horizontal ? mask.at(i + k, l) : mask.at(l, i + k);
                }
                size_t index = horizontal ? static_cast<size_t>(l) * mask.width + i
                                          : static_cast<size_t>(i) * mask.width + l;
                // The divisor is the full window even at the borders, where the missing pixels
                // count as 0, so the sum never exceeds 255 per sample and fits a byte. With radius
                // 1 a lone 255 becomes 85, 85, 85 across three pixels.
                tmp[index] = static_cast<uint8_t>(sum / (2 * radius + 1));
            }
        }
        // The result becomes the mask and the old pixels become scratch space, which the next pass
        // overwrites completely.
        mask.alpha.swap(tmp);
    };
    // Each round spreads coverage by `radius`, so two reach 2 * radius; padding() counts on that
    // number, and changing the rounds means changing it too.
    for (int round = 0; round < 2; ++round) {
        pass(true);
        pass(false);
    }
}

// Straight-alpha "over": the layer colour with coverage `cover` onto `dst`.
void over(uint8_t* dst, const Color4B& color, uint8_t cover) {
    float sa = color.a / 255.f * cover / 255.f;
    // Besides saving work, this keeps `oa` above zero for the division in mix().
    if (sa <= 0) return;
    float da = dst[3] / 255.f;
    // Over a transparent pixel oa equals sa, so the layer colour is stored undimmed. White with
    // cover 51 over opaque black gives sa 0.2 and oa 1, so each channel becomes 255 * 0.2 = 51.
    float oa = sa + da * (1 - sa);
    auto mix = [&](uint8_t s, uint8_t d) {
        return static_cast<uint8_t>(std::lround((s * sa + d * da * (1 - sa)) / oa));
    };
    dst[0] = mix(color.r, dst[0]);
    dst[1] = mix(color.g, dst[1]);
    dst[2] = mix(color.b, dst[2]);
    dst[3] = static_cast<uint8_t>(std::lround(oa * 255));
}

// Walks the canvas and looks back into the mask by (dx, dy), so a positive dx moves the layer
// right and a positive dy moves it down. Pixels are taken as four bytes each with no gap between
// rows.
void paint(Image& canvas, const Mask& mask, const Color4B& color, int dx, int dy) {
    uint8_t* pixels = canvas.getData();
    for (int y = 0; y < canvas.getHeight(); ++y) {
        for (int x = 0; x < canvas.getWidth(); ++x) {
            uint8_t cover = mask.at(x - dx, y - dy);
            if (cover) over(pixels + (static_cast<size_t>(y) * canvas.getWidth() + x) * 4, color, cover);
        }
    }
}

} // namespace

// Shadow and glow are painted separately from the same shape, so the larger reach wins instead of
// the sum. A shadow offset of (2, -3) with blur 2 needs 3 + 2 * 2 = 7 pixels; a glow needs 2 * 3 =
// 6, so both together need 7.
int TextRasterizer::padding(const Style& style) {
    int pad = 0;
    if (style.shadow) {
        int reach = static_cast<int>(
            std::ceil(std::max(std::fabs(style.shadowOffset.x), std::fabs(style.shadowOffset.y))));
        pad = std::max(pad, reach + 2 * std::max(0, style.shadowBlur));
    }
    if (style.glow) pad = std::max(pad, 2 * GLOW_RADIUS);
    return pad;
}

// Stamps all lines into coverage masks first and colours them afterwards, so each effect covers
// the whole text as one shape and overlapping lines do not blend twice.
bool TextRasterizer::render(TTF_Font* font, const std::vector<Line>& lines, const Size& box,
                            const Style& style, Image& out) {
    int pad = padding(style);
    int width = static_cast<int>(std::ceil(box.width)) + 2 * pad;
    int height = static_cast<int>(std::ceil(box.height)) + 2 * pad;
    if (!font || width <= 0 || height <= 0 || !out.initWithRawData(width, height)) return false;

    Mask text(width, height), outline(width, height);
    for (const Line& line : lines) {
        // Line positions are relative to the box, whose top-left corner lies at (pad, pad) on the
        // grown canvas.
        int x = pad + static_cast<int>(std::lround(line.topLeft.x));
        int y = pad + static_cast<int>(std::lround(line.topLeft.y));
        stamp(font, line.text, x, y, text);
        if (style.outlineSize > 0) {
            // The outline is a setting of the shared font, so it goes back to 0 before the next
            // line's plain glyphs are stamped. Outlined glyphs grow by outlineSize on each side,
            // hence the start moved up and left by as much.
            TTF_SetFontOutline(font, style.outlineSize);
            stamp(font, line.text, x - style.outlineSize, y - style.outlineSize, outline);
            TTF_SetFontOutline(font, 0);
        }
    }
    // Shadow and glow follow the outermost shape, which is the outlined one when there is an
    // outline.
    const Mask& body = style.outlineSize > 0 ? outline : text;
    if (style.shadow) {
        // Blurs a copy, because the glow and the sharp layers still need the original mask.
        Mask shadow = body;
        blur(shadow, style.shadowBlur);
        // The offset is in points with y up; image rows go down.
        paint(out, shadow, style.shadowColor, static_cast<int>(std::lround(style.shadowOffset.x)),
              static_cast<int>(std::lround(-style.shadowOffset.y)));
    }
    if (style.glow) {
        Mask glow = body;
        blur(glow, GLOW_RADIUS);
        paint(out, glow, style.glowColor, 0, 0);
    }
    if (style.outlineSize > 0) paint(out, outline, style.outlineColor, 0, 0);
    paint(out, text, style.textColor, 0, 0);
    return true;
}

} // namespace e2d
