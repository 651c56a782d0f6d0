// Label: text drawn with a TrueType font through SDL2_ttf.
//
// The text is laid out eagerly (so the content size is right as soon as the
// text or style changes: callers position labels by their size) and rendered
// into a texture lazily, at the next draw after a change. Lines break at
// "\n" and, with a maximum line width or fixed dimensions, between words
// (inside a word only when it alone is too wide). Effects: one outline, a
// shadow (offset, blur) and a glow, all drawn under the text.
//
// A system font name ("tahoma", "Arial") is looked up as a font file of that
// name among the content's fonts and otherwise falls back to the bundled
// default font; a missing TrueType file falls back the same way, with a log
// line. With no font at all the label keeps a zero size and draws nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

typedef struct _TTF_Font TTF_Font;

namespace e2d {

class Texture2D;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12;
};

class Label : public Node {
public:
    // The font file every fallback ends at, searched like any content file.
    static constexpr const char* DEFAULT_FONT_FILE = "tahoma.ttf";

    [[nodiscard]] static Label* create();
    [[nodiscard]] static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                              float fontSize, const Size& dimensions = Size::ZERO,
                                              TextHAlignment hAlignment = TextHAlignment::LEFT,
                                              TextVAlignment vAlignment = TextVAlignment::TOP);
    [[nodiscard]] static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                              TextHAlignment hAlignment = TextHAlignment::LEFT,
                                              float maxLineWidth = 0);
    [[nodiscard]] static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                                     float fontSize, const Size& dimensions = Size::ZERO,
                                                     TextHAlignment hAlignment = TextHAlignment::LEFT,
                                                     TextVAlignment vAlignment = TextVAlignment::TOP);
    ~Label() override;
    bool init() override;

    // ---- text and font ------------------------------------------------------------
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    bool setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return config_; }
    void setSystemFontName(const std::string& fontName);
    void setSystemFontSize(float size);
    // The font file actually used after fallbacks ("" when none was found).
    const std::string& getResolvedFontPath() const { return resolvedFont_; }

    // ---- layout --------------------------------------------------------------------
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment);
    void setVerticalAlignment(TextVAlignment vAlignment);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    // 0: no wrapping except at "\n".
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    // A fixed box: width wraps like a maximum line width; a height of 0 fits the text.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    int getStringNumLines() const { return static_cast<int>(lines_.size()); }
    const std::vector<std::string>& getLines() const { return lines_; }
    float getLineHeight() const { return lineHeight_; }

    // ---- style -----------------------------------------------------------------------
    // The text's own colour; Node's colour and opacity tint the whole label on top.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    void enableOutline(const Color4B& color, int size = -1);
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128), const Size& offset = Size(2, -2),
                      int blurRadius = 0);
    void enableGlow(const Color4B& color);
    void disableEffect();
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }

    // The rendered text (built now if a change is pending); nullptr for no text.
    Texture2D* getTexture();
    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    Label() = default;
    [[nodiscard]] static Label* make(const std::string& text, const std::string& font, bool system,
                                     float size, const Size& box, TextHAlignment h, TextVAlignment v);
    void resolveFont();
    void relayout();
    void wrapParagraph(const std::string& paragraph, float maxWidth);
    float measure(const std::string& text) const;
    float wrapWidth() const;
    void renderTexture();
    void styleChanged() { textureDirty_ = true; }

    std::string text_;
    TTFConfig config_;
    std::string systemFontName_;
    bool systemFont_ = false;
    std::string resolvedFont_;
    TTF_Font* font_ = nullptr;

    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    float maxLineWidth_ = 0;
    Size dimensions_;
    std::vector<std::string> lines_;
    std::vector<float> lineWidths_;
    float lineHeight_ = 0;

    Color4B textColor_ = Color4B::WHITE;
    bool outline_ = false;
    Color4B outlineColor_;
    int outlineSize_ = 0;
    bool shadow_ = false;
    Color4B shadowColor_;
    Size shadowOffset_;
    int shadowBlur_ = 0;
    bool glow_ = false;
    Color4B glowColor_;
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;

    Texture2D* texture_ = nullptr;
    bool textureDirty_ = true;
    int texturePadding_ = 0;
};

} // namespace e2d
