// Label: line breaking and alignment; pixels come from TextRasterizer.
#include "engine/scene/Label.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Texture2D.h"

namespace e2d {
namespace {

// Lays out text with SDL2_ttf measurements as soon as something that affects size changes, and
// makes the pixels only when the texture is asked for. A font change resolves the font first and
// then lays out again, since measuring needs the font. Layout fills the lines, their widths and
// the content size, and marks the texture as stale. Changes that affect only the look mark it as
// stale without a new layout. Drawing then places the texture around the content box, allowing for
// the padding that effects need.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// Length in bytes of the UTF-8 sequence starting with `lead`.
size_t utf8Length(unsigned char lead) {
    // The tests run from the highest range down. A stray continuation byte falls through to 1, so
    // a caller stepping through malformed text still moves forward.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

} // namespace

// ---- creation ------------------------------------------------------------------------

Label* Label::make(const std::string& text, const std::string& font, bool system, float size, const Size& box,
                   TextHAlignment h, TextVAlignment v) {
    auto* label = new Label();
    label->autorelease();
    label->init();
    // Box and alignment are set while there is no font and no text, so this layout costs almost
    // nothing.
    label->setDimensions(box.width, box.height);
    label->setAlignment(h, v);
    if (system) {
        // The size goes first: the label is not yet in system font mode, so it is only stored, and
        // the name call then resolves the font once at the right size.
        label->setSystemFontSize(size);
        label->setSystemFontName(font);
    } else {
        label->setTTFConfig(TTFConfig{font, size});
    }
    // The text comes last, so it is measured with the final font and box.
    label->setString(text);
    return label;
}

Label* Label::create() {
    return make("", "", true, 12, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return make(text, fontFile, false, fontSize, dimensions, hAlignment, vAlignment);
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlignment,
                            float maxLineWidth) {
    Label* label =
        make(text, config.fontFilePath, false, config.fontSize, Size::ZERO, hAlignment, TextVAlignment::TOP);
    // The shared helper takes no line limit, so it is set afterwards and the text is laid out a
    // second time.
    label->setMaxLineWidth(maxLineWidth);
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    return make(text, fontName, true, fontSize, dimensions, hAlignment, vAlignment);
}

Label::~Label() {
    safeRelease(texture_);
}

bool Label::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

// ---- text and font ---------------------------------------------------------------------

void Label::setString(const std::string& text) {
    // Unchanged text keeps its layout and texture, so callers may set the same string every frame
    // cheaply.
    if (text == text_) return;
    text_ = text;
    relayout();
}

bool Label::setTTFConfig(const TTFConfig& config) {
    config_ = config;
    systemFont_ = false;
    resolveFont();
    relayout();
    // False means that no font was found, even after fallbacks. The new configuration is stored
    // all the same.
    return font_ != nullptr;
}

void Label::setSystemFontName(const std::string& fontName) {
    systemFontName_ = fontName;
    systemFont_ = true;
    resolveFont();
    relayout();
}

void Label::setSystemFontSize(float size) {
    // Both font modes share this size. In TrueType mode it is only stored here and takes effect
    // the next time a font is resolved.
    config_.fontSize = size;
    if (systemFont_) {
        resolveFont();
        relayout();
    }
}

void Label::resolveFont() {
    FontCache& fonts = FontCache::getInstance();
    std::string path = fonts.resolve(systemFont_ ? systemFontName_ : config_.fontFilePath, systemFont_);
    // Fonts are opened at whole sizes, so 12.4 uses 12 and 12.5 uses 13. The font comes from the
    // cache and the label never closes it.
    font_ = fonts.getFont(path, static_cast<int>(std::lround(config_.fontSize)));
    resolvedFont_ = font_ ? path : std::string();
}

// ---- layout ------------------------------------------------------------------------------

void Label::setAlignment(TextHAlignment hAlignment) {
    setAlignment(hAlignment, vAlign_);
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (hAlignment == hAlign_ && vAlignment == vAlign_) return;
    hAlign_ = hAlignment;
    vAlign_ = vAlignment;
    // Alignment moves lines inside the box but changes neither breaks nor size, so only the
    // texture has to be made again.
    styleChanged();
}

void Label::setHorizontalAlignment(TextHAlignment hAlignment) {
    setAlignment(hAlignment, vAlign_);
}

void Label::setVerticalAlignment(TextVAlignment vAlignment) {
    setAlignment(hAlign_, vAlignment);
}

void Label::setMaxLineWidth(float width) {
    // A negative width counts as 0, which means no limit.
    maxLineWidth_ = std::max(0.f, width);
    relayout();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(std::max(0.f, width), std::max(0.f, height));
    relayout();
}

float Label::wrapWidth() const {
    // The outline takes its size on both sides of a line, so that room is withheld from the text:
    // a box 100 wide with outline 2 wraps at 96.
    float inset = outline_ ? 2.f * outlineSize_ : 0.f;
    // A fixed box wins over the maximum line width. The floor of 1 matters because 0 means no
    // wrapping, so a box narrower than its outline still wraps.
    if (dimensions_.width > 0) return std::max(1.f, dimensions_.width - inset);
    return maxLineWidth_ > 0 ? std::max(1.f, maxLineWidth_ - inset) : 0;
}

float Label::measure(const std::string& text) const {
    int width = 0, height = 0;
    // Without a font, without text or when SDL2_ttf reports an error, the width counts as 0.
    if (!font_ || text.empty() || TTF_SizeUTF8(font_, text.c_str(), &width, &height) != 0) return 0;
    return static_cast<float>(width);
}

void Label::wrapParagraph(const std::string& paragraph, float maxWidth) {
    std::string current;
    // Breaks are greedy: words join the current line while it fits. Empty parts are skipped, so a
    // run of spaces shrinks to one. With every character 10 wide and a limit of 30, "aa bbbb cc"
    // becomes "aa", "bbb", "b" and "cc".
    for (const std::string& word : split(paragraph, ' ')) {
        if (word.empty()) continue;
        std::string candidate = current.empty() ? word : current + " " + word;
        if (measure(candidate) <= maxWidth) {
            current = candidate;
            continue;
        }
        if (!current.empty()) lines_.push_back(current);
        current.clear();
        // A word wider than the line on its own breaks between characters.
        for (size_t i = 0; i < word.size();) {
            // Cutting by whole UTF-8 sequences keeps a character from being split between lines. A
            // word that only failed to fit beside the earlier text also passes through here and
            // comes out unbroken.
            std::string glyph = word.substr(i, utf8Length(static_cast<unsigned char>(word[i])));
            i += glyph.size();
            // The check for an empty line lets one character stand even if it is wider than the
            // limit; without it, empty lines would be added.
            if (!current.empty() && measure(current + glyph) > maxWidth) {
                lines_.push_back(current);
                current.clear();
            }
            current += glyph;
        }
    }
    // This also runs for an empty paragraph, so a blank line in the text keeps its height.
    lines_.push_back(current);
}

void Label::relayout() {
    // Lines and widths are rebuilt together, because rendering pairs them by index.
    lines_.clear();
    lineWidths_.clear();
    lineHeight_ = font_ ? static_cast<float>(TTF_FontLineSkip(font_)) : 0;
    if (font_ && !text_.empty()) {
        float maxWidth = wrapWidth();
        for (const std::string& paragraph : split(text_, '\n')) {
            if (maxWidth > 0) {
                wrapParagraph(paragraph, maxWidth);
            } else {
                lines_.push_back(paragraph);
            }
        }
    }
    float widest = 0;
    for (const std::string& line : lines_) {
        lineWidths_.push_back(measure(line));
        widest = std::max(widest, lineWidths_.back());
    }
    float border = outline_ ? 2.f * outlineSize_ : 0.f;
    Size text = lines_.empty()
                    ? Size::ZERO
                    : Size(widest + border, lineHeight_ * static_cast<float>(lines_.size()) + border);
    // The fixed height takes part only when there is a fixed width too; otherwise the size follows
    // the text.
    if (dimensions_.width > 0) {
        setContentSize(Size(dimensions_.width, dimensions_.height > 0 ? dimensions_.height : text.height));
    } else {
        setContentSize(text);
    }
    textureDirty_ = true;
}

// ---- style ------------------------------------------------------------------------------

void Label::setTextColor(const Color4B& color) {
    if (color == textColor_) return;
    textColor_ = color;
    styleChanged();
}

void Label::enableOutline(const Color4B& color, int size) {
    outline_ = true;
    outlineColor_ = color;
    // The default size of -1 becomes 1, so an enabled outline has at least one pixel.
    outlineSize_ = std::max(1, size);
    // The outline changes both the wrapping width and the content size, so a new texture alone is
    // not enough.
    relayout();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    shadowBlur_ = std::max(0, blurRadius);
    // A shadow lies outside the content box, in the texture's padding, so the layout stays as it
    // is.
    styleChanged();
}

void Label::enableGlow(const Color4B& color) {
    glow_ = true;
    glowColor_ = color;
    styleChanged();
}

void Label::disableEffect() {
    outline_ = shadow_ = glow_ = false;
    outlineSize_ = 0;
    // Removing an outline gives its room back to the text, so lines may break differently.
    relayout();
}

// ---- drawing ---------------------------------------------------------------------------------

void Label::renderTexture() {
    // Cleared before the work, so a failed rendering is not tried again every frame but only after
    // the next change.
    textureDirty_ = false;
    const Size& box = getContentSize();
    float border = outline_ ? static_cast<float>(outlineSize_) : 0.f;
    float textHeight = lineHeight_ * static_cast<float>(lines_.size()) + 2 * border;
    // Text taller than the box leaves nothing to share out and starts at the top for all three
    // alignments.
    float spare = std::max(0.f, box.height - textHeight);
    // With a box 100 high and text 40 high, the offset is 0 for top, 30 for centre and 60 for
    // bottom.
    float top = vAlign_ == TextVAlignment::TOP ? 0 : (vAlign_ == TextVAlignment::CENTER ? spare / 2 : spare);
    float inner = box.width - 2 * border;
    std::vector<TextRasterizer::Line> placed;
    for (size_t i = 0; i < lines_.size(); ++i) {
        // Each line is placed by its own width. With 96 available and a line of 40, x is 0, 28 or
        // 56 before the border is added.
        float free = inner - lineWidths_[i];
        float x = hAlign_ == TextHAlignment::LEFT ? 0 : (hAlign_ == TextHAlignment::CENTER ? free / 2 : free);
        placed.push_back({lines_[i], Vec2(border + x, border + top + lineHeight_ * static_cast<float>(i))});
    }
    TextRasterizer::Style style;
    style.textColor = textColor_;
    style.outlineSize = outline_ ? outlineSize_ : 0;
    style.outlineColor = outlineColor_;
    style.shadow = shadow_;
    style.shadowColor = shadowColor_;
    style.shadowOffset = Vec2(shadowOffset_.width, shadowOffset_.height);
    style.shadowBlur = shadowBlur_;
    style.glow = glow_;
    style.glowColor = glowColor_;
    Image pixels;
    if (placed.empty() || !TextRasterizer::render(font_, placed, box, style, pixels)) {
        // The old texture is dropped so that text which is gone or cannot be rendered does not
        // stay on screen.
        safeRelease(texture_);
        return;
    }
    // Kept with the texture, since drawing needs the padding that belongs to exactly these pixels.
    texturePadding_ = TextRasterizer::padding(style);
    if (texture_) {
        texture_->updateWithImage(pixels);
    } else if ((texture_ = Texture2D::createWithImage(pixels))) {
        texture_->retain();
    }
}

Texture2D* Label::getTexture() {
    if (textureDirty_) renderTexture();
    return texture_;
}

void Label::draw(Renderer& renderer, const AffineTransform& transform) {
    // This may render the texture and change the padding, so it has to run before the padding is
    // read.
    Texture2D* texture = getTexture();
    if (!texture) return;
    // The texture's top-left sits `padding` above and left of the box's.
    auto pad = static_cast<float>(texturePadding_);
    // Node space has y pointing up, so the top edge is the box height plus the padding. For a box
    // 20 high with padding 3, the texture's top-left lies at (-3, 23).
    float left = -pad, top = getContentSize().height + pad;
    // The quad takes its size from the texture, one unit per pixel, so shadow and glow beyond the
    // box are drawn too.
    float right = left + static_cast<float>(texture->getPixelsWide());
    float bottom = top - static_cast<float>(texture->getPixelsHigh());
    // The node's tint travels in the vertex colours, so fading or tinting a label needs no new
    // texture, unlike a change of the text colour.
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    Quad quad;
    quad.bl = {transform.apply(Vec2(left, bottom)), color, Vec2(0, 1)};
    quad.br = {transform.apply(Vec2(right, bottom)), color, Vec2(1, 1)};
    quad.tl = {transform.apply(Vec2(left, top)), color, Vec2(0, 0)};
    quad.tr = {transform.apply(Vec2(right, top)), color, Vec2(1, 0)};
    renderer.drawQuad(texture, quad, blend_);
}

} // namespace e2d
