// Sprite: a node that shows a rectangle of a texture, tinted by its
// displayed colour and opacity.
//
// The factories never return nullptr: a picture or frame that cannot be found
// is logged and gives an empty sprite (draws nothing), so a missing asset
// leaves a gap instead of a crash. The init* functions report the failure
// instead, for subclasses that must know.
#pragma once

#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace e2d {

class SpriteFrame;

class Sprite : public Node {
public:
    [[nodiscard]] static Sprite* create();
    [[nodiscard]] static Sprite* create(const std::string& fileName);
    [[nodiscard]] static Sprite* create(const std::string& fileName, const Rect& rect);
    [[nodiscard]] static Sprite* createWithTexture(Texture2D* texture);
    [[nodiscard]] static Sprite* createWithTexture(Texture2D* texture, const Rect& rect,
                                                   bool rotated = false);
    [[nodiscard]] static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    [[nodiscard]] static Sprite* createWithSpriteFrameName(const std::string& frameName);
    ~Sprite() override;

    // Empty: no texture, zero size, anchor at the centre.
    bool init() override;
    virtual bool initWithFile(const std::string& fileName);
    virtual bool initWithFile(const std::string& fileName, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& frameName);

    // ---- picture --------------------------------------------------------------
    // Shows the frame and takes its original size as content size.
    virtual void setSpriteFrame(SpriteFrame* frame);
    // By name from the frame cache; a missing name is logged and ignored.
    void setSpriteFrame(const std::string& frameName);
    // The frame currently shown (made from texture and rect when none was set).
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // Keeps the rect when the texture changes; a sprite without a rect gets
    // the whole texture.
    virtual void setTexture(Texture2D* texture);
    void setTexture(const std::string& fileName);
    Texture2D* getTexture() const { return texture_; }
    // Texture pixels from the top-left; content size becomes the rect's size.
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    // Where the trimmed rect sits inside the content (points from bottom-left).
    const Vec2& getOffsetPosition() const { return offsetPosition_; }

    // ---- look -------------------------------------------------------------------
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    // Shorthand for the additive blend of glows and particles.
    void setAdditive(bool additive);

    // The quad as it will be drawn, in node space (before the transform);
    // the colours are left white.
    const Quad& getLocalQuad() const { return localQuad_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    Sprite() = default;
    // Shows texture + rect without forgetting the frame they came from.
    void showRect(Texture2D* texture, const Rect& rect, bool rotated, const Size& untrimmedSize,
                  const Vec2& offset);
    void updateQuadGeometry();
    void forgetFrame();

    Texture2D* texture_ = nullptr;
    SpriteFrame* spriteFrame_ = nullptr;
    mutable SpriteFrame* madeFrame_ = nullptr;
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 frameOffset_;
    Vec2 offsetPosition_;
    Quad localQuad_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

} // namespace e2d
