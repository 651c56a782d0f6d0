// Scale9Sprite: a nine-slice picture. The cap insets mark the centre part of
// the frame (frame pixels from its top-left); corners keep their size, edges
// stretch along one axis and the centre along both, to fill the content size.
//
// Insets of Rect::ZERO mean a centre of one third in each direction. A
// content size smaller than the corners shrinks the corners proportionally.
// The frame's rect is sliced as it is: trimming offsets are not applied
// (our sheets are never trimmed).
#pragma once

#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

namespace e2d {

class SpriteFrame;
class Texture2D;

class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    // The factories log a missing picture and return an empty nine-slice sprite.
    static Scale9Sprite* create(const std::string& fileName, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName,
                                                   const Rect& capInsets = Rect::ZERO);
    ~Scale9Sprite() override;

    bool init() override;
    bool initWithFile(const std::string& fileName, const Rect& capInsets);
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    bool initWithSpriteFrameName(const std::string& frameName, const Rect& capInsets);

    // Replaces the picture; the content size stays unless the sprite had none.
    bool setSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    bool setSpriteFrameName(const std::string& frameName, const Rect& capInsets = Rect::ZERO);
    SpriteFrame* getSpriteFrame() const { return frame_; }
    void setCapInsets(const Rect& capInsets) { capInsets_ = capInsets; }
    const Rect& getCapInsets() const { return capInsets_; }
    // The size to draw at: the content size.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    // The frame's own size.
    Size getOriginalSize() const;
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    Scale9Sprite() = default;
    Rect effectiveInsets() const;

    SpriteFrame* frame_ = nullptr;
    Rect capInsets_;
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

} // namespace e2d
