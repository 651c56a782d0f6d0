// WidgetPicture: sprite or nine-slice pictures from files or sheet frames.
#include "engine/ui/WidgetPicture.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace e2d::ui {

namespace {
// Resolves a name to a frame, wraps the frame in a plain or nine-slice node, and later stretches
// that node to a given size. The original size that create() reports is what fit() needs back,
// because plain pictures are scaled relative to it. Nothing is kept here between calls.
constexpr const char* TAG = "ui";
} // namespace

SpriteFrame* WidgetPicture::frameFor(const std::string& name, TextureResType type) {
    if (name.empty()) {
        return nullptr;
    }
    if (type == TextureResType::PLIST) {
        SpriteFrame* frame = SpriteFrameCache::getInstance().findSpriteFrame(name);
        if (!frame) {
            logTagged(TAG, "no sprite frame named \"%s\"", name.c_str());
        }
        return frame;
    }
    Texture2D* texture = TextureCache::getInstance().addImage(name);
    if (!texture) {
        return nullptr;
    }
    // A file has no sheet entry, so its frame spans the whole texture.
    return SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

Node* WidgetPicture::create(const std::string& name, TextureResType type, bool scale9, const Rect& capInsets,
                            Size& originalSize) {
    // Zeroed first so that a failed lookup never leaves the caller's old size behind.
    originalSize = Size::ZERO;
    SpriteFrame* frame = frameFor(name, type);
    if (!frame) {
        return nullptr;
    }
    originalSize = frame->getOriginalSize();
    if (scale9) {
        return Scale9Sprite::createWithSpriteFrame(frame, capInsets);
    }
    return Sprite::createWithSpriteFrame(frame);
}

void WidgetPicture::fit(Node* picture, bool scale9, const Size& size, const Size& originalSize) {
    if (!picture) {
        return;
    }
    if (scale9) {
        picture->setContentSize(size);
        // The size already does the fitting; a leftover scale would multiply it.
        picture->setScale(1);
        return;
    }
    // A width of 200 over an original 50 gives scale 4; a zero original falls back to 1 instead of
    // dividing by zero.
    picture->setScaleX(originalSize.width > 0 ? size.width / originalSize.width : 1);
    picture->setScaleY(originalSize.height > 0 ? size.height / originalSize.height : 1);
}

} // namespace e2d::ui
