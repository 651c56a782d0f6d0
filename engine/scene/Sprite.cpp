// Sprite: texture rectangles with trimming, rotation, flips and tint.
#include "engine/scene/Sprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/SpriteLook.h"

namespace e2d {
namespace {

// Builds with `initialise`, falling back to an empty sprite when it fails.
template <typename Init> Sprite* createOrEmpty(Sprite* sprite, Init initialise) {
    // A failed initialiser still yields a usable sprite: init() leaves it with no texture and a
    // zero rect, which draw() skips. Callers therefore get no null to test for.
    if (!initialise(sprite)) sprite->init();
    // The creating reference goes to the autorelease pool, so a caller that wants to keep the
    // sprite must retain it.
    sprite->autorelease();
    return sprite;
}

} // namespace

// ---- creation -------------------------------------------------------------------

Sprite* Sprite::create() {
    return createOrEmpty(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& fileName) {
    return createOrEmpty(new Sprite(), [&](Sprite* s) { return s->initWithFile(fileName); });
}

Sprite* Sprite::create(const std::string& fileName, const Rect& rect) {
    return createOrEmpty(new Sprite(), [&](Sprite* s) { return s->initWithFile(fileName, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createOrEmpty(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return createOrEmpty(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createOrEmpty(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createOrEmpty(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrameName(frameName); });
}

Sprite::~Sprite() {
    safeRelease(texture_);
    safeRelease(spriteFrame_);
    safeRelease(madeFrame_);
}

bool Sprite::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    forgetFrame();
    showRect(nullptr, Rect::ZERO, false, Size::ZERO, Vec2::ZERO);
    return true;
}

bool Sprite::initWithFile(const std::string& fileName) {
    Texture2D* texture = TextureCache::getInstance().addImage(fileName);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& fileName, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance().addImage(fileName);
    return texture && initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // A frame held from an earlier picture would no longer match the new rect, and
    // getSpriteFrame() would go on returning it.
    forgetFrame();
    showRect(texture, rect, rotated, rect.size, Vec2::ZERO);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    // Tested here because setSpriteFrame() ignores a null frame without reporting it, and the
    // factories need the false to fall back to an empty sprite.
    if (!frame || !frame->getTexture()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    return initWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(frameName));
}

// ---- picture ----------------------------------------------------------------------

void Sprite::forgetFrame() {
    safeRelease(spriteFrame_);
    safeRelease(madeFrame_);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Retained before forgetFrame(), because the argument may be the very frame this sprite holds,
    // for instance one obtained from getSpriteFrame(). Releasing first could destroy it.
    frame->retain();
    forgetFrame();
    spriteFrame_ = frame;
    showRect(frame->getTexture(), frame->getRect(), frame->isRotated(), frame->getOriginalSize(),
             frame->getOffset());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    // An unknown name leaves the current picture as it was.
    if (frame) setSpriteFrame(frame);
}

// A sprite set from a texture has no frame of its own, so one is built on the first request from
// the current rect, rotation, offset and content size. It is reused until forgetFrame() drops it;
// without a texture the result is null.
SpriteFrame* Sprite::getSpriteFrame() const {
    if (spriteFrame_) return spriteFrame_;
    if (!madeFrame_ && texture_) {
        madeFrame_ =
            SpriteFrame::createWithTexture(texture_, rect_, rectRotated_, frameOffset_, getContentSize());
        // The cached frame needs its own reference to outlast this call; forgetFrame() or the
        // destructor gives it back.
        if (madeFrame_) madeFrame_->retain();
    }
    return madeFrame_;
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    // Compares what is shown, not the frame pointers, so a different frame object with the same
    // texture, rect and rotation also counts. Offset and original size are not compared.
    return frame && frame->getTexture() == texture_ && frame->getRect() == rect_ &&
           frame->isRotated() == rectRotated_;
}

void Sprite::setTexture(Texture2D* texture) {
    forgetFrame();
    // Decides whether the old rect survives the swap. A sprite showing a 32x32 rect keeps that
    // rect and its content size on the new texture, while an empty sprite given a 64x64 texture
    // shows all of it. Once the texture has been set to null, the next one is shown whole again.
    bool hadRect = texture_ != nullptr && rect_.size.width > 0;
    Rect rect = hadRect || !texture ? rect_ : Rect(Vec2::ZERO, texture->getContentSize());
    showRect(texture, rect, rectRotated_, hadRect ? getContentSize() : rect.size, frameOffset_);
}

void Sprite::setTexture(const std::string& fileName) {
    Texture2D* texture = TextureCache::getInstance().addImage(fileName);
    if (texture) setTexture(texture);
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    forgetFrame();
    // The zero offset centres the rect within untrimmedSize.
    showRect(texture_, rect, rotated, untrimmedSize, Vec2::ZERO);
}

// The setters and initialisers that change the picture end here, so texture ownership, rect and
// quad change together. Callers deal with the held frames themselves beforehand.
void Sprite::showRect(Texture2D* texture, const Rect& rect, bool rotated, const Size& untrimmedSize,
                      const Vec2& offset) {
    if (texture != texture_) {
        // The new texture is retained before the old one is released. A null texture is allowed
        // and leaves the sprite without a picture.
        if (texture) texture->retain();
        safeRelease(texture_);
        texture_ = texture;
    }
    rect_ = rect;
    rectRotated_ = rotated;
    frameOffset_ = offset;
    // Must come before updateQuadGeometry(), which reads the content size to place the trimmed
    // rect.
    setContentSize(untrimmedSize);
    updateQuadGeometry();
}

// ---- look ----------------------------------------------------------------------------

void Sprite::setFlippedX(bool flipped) {
    if (flipped == flippedX_) return;
    flippedX_ = flipped;
    updateQuadGeometry();
}

void Sprite::setFlippedY(bool flipped) {
    if (flipped == flippedY_) return;
    flippedY_ = flipped;
    updateQuadGeometry();
}

void Sprite::setAdditive(bool additive) {
    // The blend is read only when drawing, so the quad needs no rebuild.
    blend_ = additive ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

// Rebuilds the cached quad in node space. It depends on the texture, rect, rotation, offset,
// content size and flips, so a change to one of these has to be followed by a call here.
void Sprite::updateQuadGeometry() {
    const Size& content = getContentSize();
    float w = rect_.size.width;
    float h = rect_.size.height;
    // Trimmed pixels sit at the frame's offset from the untrimmed centre;
    // a flip mirrors that placement too.
    Vec2 origin(frameOffset_.x + (content.width - w) / 2, frameOffset_.y + (content.height - h) / 2);
    // With content width 100, rect width 40 and offset 10, the origin is 10 + 30 = 40. Flipped it
    // becomes 100 - 40 - 40 = 20, the same place an offset of -10 would give.
    if (flippedX_) origin.x = content.width - origin.x - w;
    if (flippedY_) origin.y = content.height - origin.y - h;
    offsetPosition_ = origin;

    localQuad_.bl.position = origin;
    localQuad_.br.position = Vec2(origin.x + w, origin.y);
    localQuad_.tl.position = Vec2(origin.x, origin.y + h);
    localQuad_.tr.position = Vec2(origin.x + w, origin.y + h);

    // Frame pixels count from the top-left, so the quad's bottom is row h.
    float left = flippedX_ ? w : 0, right = flippedX_ ? 0 : w;
    // A flip swaps the texture edges and leaves the corner positions in order. For h = 20 the
    // bottom samples row 20 and the top row 0; flipped, the bottom samples 0 and the top 20.
    float bottom = flippedY_ ? 0 : h, top = flippedY_ ? h : 0;
    // The texture can be null here, since init() comes through this path too, so texCoordAt() has
    // to accept that.
    localQuad_.bl.texCoord = SpriteFrame::texCoordAt(texture_, rect_, rectRotated_, left, bottom);
    localQuad_.br.texCoord = SpriteFrame::texCoordAt(texture_, rect_, rectRotated_, right, bottom);
    localQuad_.tl.texCoord = SpriteFrame::texCoordAt(texture_, rect_, rectRotated_, left, top);
    localQuad_.tr.texCoord = SpriteFrame::texCoordAt(texture_, rect_, rectRotated_, right, top);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    // This is where an empty sprite, or one whose rect has no area, ends without a draw call.
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    // Tint and opacity are taken from the displayed values at each draw, so changing them does not
    // touch the cached quad.
    SpriteLook::drawQuad(renderer, texture_, localQuad_, blend_, transform,
                         Color4B(getDisplayedColor(), getDisplayedOpacity()));
}

} // namespace e2d
