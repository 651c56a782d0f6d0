// Scale9Sprite: nine quads cut from one frame by its cap insets.
#include "engine/scene/Scale9Sprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace e2d {
namespace {

// When `initialise` fails, init() brings the sprite back to the empty state, so each create
// function returns an autoreleased sprite rather than null.
template <typename Init> Scale9Sprite* createOrEmpty(Scale9Sprite* sprite, Init initialise) {
    if (!initialise(sprite)) sprite->init();
    sprite->autorelease();
    return sprite;
}

// Splits `total` destination points into the two fixed ends and the
// stretched middle; ends shrink together when they do not fit.
void splitSpan(float total, float first, float last, float out[4]) {
    // With total 10, first 12 and last 8 the ends need 20, so k is 0.5 and the points are 0, 6, 6,
    // 10: the middle vanishes and draw() skips it. With total 100, k stays 1 and the points are 0,
    // 12, 92, 100.
    float ends = first + last;
    float k = (ends > total && ends > 0) ? total / ends : 1;
    out[0] = 0;
    out[1] = first * k;
    out[2] = total - last * k;
    out[3] = total;
}

} // namespace

Scale9Sprite* Scale9Sprite::create() {
    return createOrEmpty(new Scale9Sprite(), [](Scale9Sprite* s) { return s->init(); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& fileName, const Rect& capInsets) {
    return createOrEmpty(new Scale9Sprite(),
                         [&](Scale9Sprite* s) { return s->initWithFile(fileName, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return createOrEmpty(new Scale9Sprite(),
                         [&](Scale9Sprite* s) { return s->initWithSpriteFrame(frame, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    return createOrEmpty(new Scale9Sprite(),
                         [&](Scale9Sprite* s) { return s->initWithSpriteFrameName(frameName, capInsets); });
}

Scale9Sprite::~Scale9Sprite() {
    safeRelease(frame_);
}

bool Scale9Sprite::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    safeRelease(frame_);
    capInsets_ = Rect::ZERO;
    setContentSize(Size::ZERO);
    return true;
}

bool Scale9Sprite::initWithFile(const std::string& fileName, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance().addImage(fileName);
    if (!texture) return false;
    // The whole texture becomes one frame made for this sprite; the retain in setSpriteFrame keeps
    // it alive.
    return initWithSpriteFrame(
        SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())), capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Zeroed so that setSpriteFrame takes the frame's size as content size; an old size would be
    // kept.
    setContentSize(Size::ZERO);
    return setSpriteFrame(frame, capInsets);
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    return initWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(frameName), capInsets);
}

bool Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    // A refused frame leaves the old picture, insets and content size as they were.
    if (!frame || !frame->getTexture()) return false;
    // Retained before the old frame is released, because both may be the same object and this
    // sprite its last holder.
    frame->retain();
    safeRelease(frame_);
    frame_ = frame;
    capInsets_ = capInsets;
    // One missing dimension is enough to take over the whole frame size.
    if (getContentSize().width <= 0 || getContentSize().height <= 0) setContentSize(frame->getRect().size);
    return true;
}

bool Scale9Sprite::setSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    return setSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(frameName), capInsets);
}

Size Scale9Sprite::getOriginalSize() const {
    return frame_ ? frame_->getRect().size : Size::ZERO;
}

Rect Scale9Sprite::effectiveInsets() const {
    Size size = getOriginalSize();
    // Only a rect with zero origin and no size in either direction selects thirds: a 30x60 frame
    // gives a centre at (10,20) of 10x20.
    if (capInsets_.size.width <= 0 && capInsets_.size.height <= 0 && capInsets_.origin == Vec2::ZERO) {
        return Rect(size.width / 3, size.height / 3, size.width / 3, size.height / 3);
    }
    // The origin is clamped first so that the width and height left over cannot be negative, since
    // std::clamp needs an upper bound not below the lower. In a 30 wide frame, x 25 with width 10
    // becomes x 25 with width 5.
    float x = std::clamp(capInsets_.origin.x, 0.f, size.width);
    float y = std::clamp(capInsets_.origin.y, 0.f, size.height);
    return Rect(x, y, std::clamp(capInsets_.size.width, 0.f, size.width - x),
                std::clamp(capInsets_.size.height, 0.f, size.height - y));
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    const Size& content = getContentSize();
    if (!frame_ || content.width <= 0 || content.height <= 0) return;
    const Size source = getOriginalSize();
    const Rect insets = effectiveInsets();
    // Source columns left to right, rows top to bottom (frame pixels).
    const float srcX[4] = {0, insets.getMinX(), insets.getMaxX(), source.width};
    const float srcY[4] = {0, insets.getMinY(), insets.getMaxY(), source.height};
    // Destination columns left to right, rows bottom to top (points).
    float dstX[4], dstY[4];
    splitSpan(content.width, srcX[1], source.width - srcX[2], dstX);
    // Destination y runs upwards, so the bottom cap comes first. For a 60 high frame cut at 20 and
    // 50 and drawn 100 high, the caps are 10 and 20 and dstY is 0, 10, 80, 100; row 0 then samples
    // frame rows 50 to 60.
    splitSpan(content.height, source.height - srcY[2], srcY[1], dstY);
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    for (int row = 0; row < 3; ++row) {
        // Destination row `row` from the bottom shows source row 2 - row from the top.
        float top = srcY[2 - row], bottom = srcY[3 - row];
        for (int col = 0; col < 3; ++col) {
            // Columns or rows without extent occur when an inset touches the frame's edge or the
            // caps have used up the content size.
            if (dstX[col + 1] <= dstX[col] || dstY[row + 1] <= dstY[row]) continue;
            Quad quad;
            quad.bl = {transform.apply(Vec2(dstX[col], dstY[row])), color,
                       frame_->texCoordAt(srcX[col], bottom)};
            quad.br = {transform.apply(Vec2(dstX[col + 1], dstY[row])), color,
                       frame_->texCoordAt(srcX[col + 1], bottom)};
            quad.tl = {transform.apply(Vec2(dstX[col], dstY[row + 1])), color,
                       frame_->texCoordAt(srcX[col], top)};
            quad.tr = {transform.apply(Vec2(dstX[col + 1], dstY[row + 1])), color,
                       frame_->texCoordAt(srcX[col + 1], top)};
            renderer.drawQuad(frame_->getTexture(), quad, blend_);
        }
    }
}

} // namespace e2d
