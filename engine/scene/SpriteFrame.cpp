// SpriteFrame: a texture rectangle with the trimming and rotation of a sheet.
#include "engine/scene/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace e2d {

SpriteFrame* SpriteFrame::create(const std::string& fileName, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance().addImage(fileName);
    if (!texture) return nullptr;
    return createWithTexture(texture, rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    // Untrimmed: the original size is the rect's own size, with no offset.
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    auto* frame = new SpriteFrame();
    return autoreleaseIfInitialised(frame,
                                    frame->initWithTexture(texture, rect, rotated, offset, originalSize));
}

SpriteFrame::~SpriteFrame() {
    safeRelease(texture_);
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize) {
    if (!texture) {
        logTagged("sprite", "a sprite frame needs a texture");
        return false;
    }
    // Goes through setTexture so that the frame's reference is taken there; null was refused
    // above.
    setTexture(texture);
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

SpriteFrame* SpriteFrame::clone() const {
    // The copy shares the texture but holds its own reference, so its setters leave this frame
    // alone.
    return createWithTexture(texture_, rect_, rotated_, offset_, originalSize_);
}

void SpriteFrame::setTexture(Texture2D* texture) {
    // The same texture keeps the single reference it already has.
    if (texture == texture_) return;
    if (texture) texture->retain();
    safeRelease(texture_);
    texture_ = texture;
}

Vec2 SpriteFrame::texCoordAt(float frameX, float frameY) const {
    return texCoordAt(texture_, rect_, rotated_, frameX, frameY);
}

Vec2 SpriteFrame::texCoordAt(const Texture2D* texture, const Rect& rect, bool rotated, float frameX,
                             float frameY) {
    // Guards the divisions below; a sprite without a texture also passes through here.
    if (!texture || texture->getPixelsWide() == 0 || texture->getPixelsHigh() == 0) return Vec2::ZERO;
    auto width = static_cast<float>(texture->getPixelsWide());
    auto height = static_cast<float>(texture->getPixelsHigh());
    // Take rect (10,20,30,40) in a 100x200 texture. Unrotated, frame point (0,0) gives (0.1,0.1)
    // and (30,40) gives (0.4,0.3). Rotated, (0,0) gives ((10+40)/100, 20/200) = (0.5,0.1) and the
    // bottom-left (0,40) gives (0.1,0.1). Points outside the frame are not clamped.
    if (!rotated) {
        return {(rect.origin.x + frameX) / width, (rect.origin.y + frameY) / height};
    }
    // Stored turned a quarter clockwise: the frame's left column is the
    // stored region's top row, read from right to left.
    return {(rect.origin.x + rect.size.height - frameY) / width, (rect.origin.y + frameX) / height};
}

} // namespace e2d
