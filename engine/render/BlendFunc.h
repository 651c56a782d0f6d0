// BlendFunc: how a drawn pixel mixes with what is already there, as a pair of
// GL blend factors (the numbers particle-definition files carry).
//
// Textures hold straight (non-premultiplied) alpha throughout the engine, so
// the normal mode is SRC_ALPHA / ONE_MINUS_SRC_ALPHA. The renderer maps every
// pair onto the few modes SDL's renderers share: normal, additive, modulate.
#pragma once

namespace e2d {

struct BlendFunc {
    static constexpr int ZERO = 0;
    static constexpr int ONE = 1;
    static constexpr int SRC_COLOR = 0x0300;
    static constexpr int ONE_MINUS_SRC_COLOR = 0x0301;
    static constexpr int SRC_ALPHA = 0x0302;
    static constexpr int ONE_MINUS_SRC_ALPHA = 0x0303;
    static constexpr int DST_ALPHA = 0x0304;
    static constexpr int ONE_MINUS_DST_ALPHA = 0x0305;
    static constexpr int DST_COLOR = 0x0306;
    static constexpr int ONE_MINUS_DST_COLOR = 0x0307;

    int src = SRC_ALPHA;
    int dst = ONE_MINUS_SRC_ALPHA;

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    // Straight alpha over the destination: the default of every node.
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    // Accepted for files written for premultiplied textures; drawn as normal.
    static const BlendFunc ALPHA_PREMULTIPLIED;
    // Light adds up: glows, flares and most particles.
    static const BlendFunc ADDITIVE;
    static const BlendFunc DISABLE;
};

inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{SRC_ALPHA, ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{ONE, ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{SRC_ALPHA, ONE};
inline constexpr BlendFunc BlendFunc::DISABLE{ONE, ZERO};

} // namespace e2d
