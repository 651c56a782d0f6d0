// SpriteFrame: a rectangle of a texture that a sprite shows.
//
// `rect` is in texture pixels from the top-left, with the frame's own
// (unrotated) width and height; a rotated frame is stored in the texture
// turned 90 degrees clockwise, so it covers rect.size.height x rect.size.width
// pixels there. Trimmed frames sit at `offset` (points, y up) from the centre
// of their untrimmed `originalSize`.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace e2d {

class SpriteFrame : public Ref {
public:
    // nullptr (and a log line) when the picture cannot be loaded.
    [[nodiscard]] static SpriteFrame* create(const std::string& fileName, const Rect& rect);
    [[nodiscard]] static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    [[nodiscard]] static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                                        const Vec2& offset, const Size& originalSize);
    ~SpriteFrame() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize);
    SpriteFrame* clone() const;

    Texture2D* getTexture() const { return texture_; }
    void setTexture(Texture2D* texture);
    const Rect& getRect() const { return rect_; }
    void setRect(const Rect& rect) { rect_ = rect; }
    bool isRotated() const { return rotated_; }
    void setRotated(bool rotated) { rotated_ = rotated; }
    const Vec2& getOffset() const { return offset_; }
    void setOffset(const Vec2& offset) { offset_ = offset; }
    const Size& getOriginalSize() const { return originalSize_; }
    void setOriginalSize(const Size& size) { originalSize_ = size; }

    // Normalised texture coordinate of a point of the frame given in frame
    // pixels from its top-left corner (rotation applied).
    Vec2 texCoordAt(float frameX, float frameY) const;
    static Vec2 texCoordAt(const Texture2D* texture, const Rect& rect, bool rotated, float frameX,
                           float frameY);

private:
    SpriteFrame() = default;

    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

} // namespace e2d
