// LoadingBar: percent, direction, and drawing as a cut picture or a
// resized nine-slice picture.
#include "engine/ui/LoadingBar.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/WidgetPicture.h"

namespace e2d::ui {

// Shows a picture filled up to a percentage, in one of two ways: draw cuts a quad out of the frame
// itself, or a Scale9Sprite held as a protected child is resized and then drawn by Widget::draw.
// Both take their extent from getFilledRect, which combines content size, percentage and
// direction. The plain way works it out at each draw; the sprite has to be told, so changes to
// those three values end in layoutScale9.
LoadingBar* LoadingBar::create() {
    return createWithInit<LoadingBar>();
}

LoadingBar* LoadingBar::create(const std::string& textureName, float percentage) {
    return create(textureName, TextureResType::LOCAL, percentage);
}

LoadingBar* LoadingBar::create(const std::string& textureName, TextureResType type, float percentage) {
    LoadingBar* bar = create();
    if (bar) {
        bar->loadTexture(textureName, type);
        bar->setPercent(percentage);
    }
    return bar;
}

LoadingBar::~LoadingBar() {
    safeRelease(frame_);
}

bool LoadingBar::init() {
    if (!Widget::init()) {
        return false;
    }
    ignoreSize_ = true;
    return true;
}

void LoadingBar::loadTexture(const std::string& textureName, TextureResType type) {
    SpriteFrame* frame = WidgetPicture::frameFor(textureName, type);
    if (frame) {
        // Retained before the old frame is released, since both may be the same object.
        frame->retain();
    }
    safeRelease(frame_);
    frame_ = frame;
    pictureSize_ = frame_ ? frame_->getOriginalSize() : Size::ZERO;
    rebuildScale9();
    // Needs pictureSize_ set first: while the custom size is ignored, the argument goes unused and
    // the picture's size is taken; otherwise the custom size is applied again.
    setContentSize(customSize_);
}

void LoadingBar::setDirection(Direction direction) {
    direction_ = direction;
    layoutScale9();
}

void LoadingBar::setPercent(float percent) {
    percent_ = std::clamp(percent, 0.0f, 100.0f);
    layoutScale9();
}

void LoadingBar::setScale9Enabled(bool enabled) {
    if (scale9Enabled_ == enabled) {
        return;
    }
    scale9Enabled_ = enabled;
    rebuildScale9();
}

void LoadingBar::setCapInsets(const Rect& capInsets) {
    capInsets_ = capInsets;
    // Without a sprite the insets are only stored; rebuildScale9 passes them on later.
    if (scale9_) {
        scale9_->setCapInsets(capInsets);
    }
}

Rect LoadingBar::getFilledRect() const {
    const Size& size = getContentSize();
    float filled = size.width * percent_ / 100;
    // At 25 percent of a width of 200, filled is 50 and x is 0 for LEFT or 150 for RIGHT.
    float x = direction_ == Direction::LEFT ? 0 : size.width - filled;
    return Rect(x, 0, filled, size.height);
}

void LoadingBar::onSizeChanged() {
    layoutScale9();
}

// ---- nine-slice -----------------------------------------------------------------

void LoadingBar::rebuildScale9() {
    if (scale9_) {
        removeProtectedChild(scale9_);
        // removeProtectedChild gives up the list's reference, and layoutScale9 takes a null
        // pointer to mean there is no sprite.
        scale9_ = nullptr;
    }
    if (!scale9Enabled_ || !frame_) {
        return;
    }
    scale9_ = Scale9Sprite::createWithSpriteFrame(frame_, capInsets_);
    addProtectedChild(scale9_);
    layoutScale9();
}

void LoadingBar::layoutScale9() {
    if (!scale9_) {
        return;
    }
    Rect filled = getFilledRect();
    scale9_->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    scale9_->setPosition(filled.origin);
    scale9_->setContentSize(filled.size);
    scale9_->setVisible(filled.size.width > 0);
}

// ---- drawing -----------------------------------------------------------------------

void LoadingBar::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!scale9Enabled_) {
        drawCut(renderer, transform);
    }
    Widget::draw(renderer, transform);
}

// The quad covers the filled part of the content; its texture coordinates
// cover the same fraction of the frame, so the picture is cut, not squeezed.
void LoadingBar::drawCut(Renderer& renderer, const AffineTransform& transform) const {
    Rect filled = getFilledRect();
    const Size& size = getContentSize();
    // An empty width also has to stop here because the lines below divide by it.
    if (!frame_ || !frame_->getTexture() || filled.size.width <= 0 || size.width <= 0) {
        return;
    }
    const Size& frameSize = frame_->getRect().size;
    // With width 200, 25 percent from the right and a frame 80 wide, u0 is 150 / 200 * 80 = 60 and
    // u1 is 80.
    float u0 = filled.getMinX() / size.width * frameSize.width;
    float u1 = filled.getMaxX() / size.width * frameSize.width;
    Color4B color(getDisplayedColor(), getDisplayedOpacity());
    auto corner = [&](float x, float y, float fx, float fy) {
        return Vertex{transform.apply(Vec2(x, y)), color, frame_->texCoordAt(fx, fy)};
    };
    // Frame rows count down from the top while node y goes up, so the bottom corners take
    // frameSize.height.
    Quad quad{corner(filled.getMinX(), 0, u0, frameSize.height), corner(filled.getMaxX(), 0, u1, frameSize.height),
              corner(filled.getMinX(), size.height, u0, 0), corner(filled.getMaxX(), size.height, u1, 0)};
    renderer.drawQuad(frame_->getTexture(), quad, BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

} // namespace e2d::ui
