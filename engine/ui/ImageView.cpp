// ImageView: one picture fitted to the widget's content size.
#include "engine/ui/ImageView.h"

#include "engine/ui/WidgetPicture.h"

namespace e2d::ui {

ImageView* ImageView::create() {
    return createWithInit<ImageView>();
}

ImageView* ImageView::create(const std::string& imageName, TextureResType type) {
    ImageView* view = create();
    if (view) {
        view->loadTexture(imageName, type);
    }
    return view;
}

bool ImageView::init() {
    if (!Widget::init()) {
        return false;
    }
    // The view follows the picture's size until nine-slicing is switched on.
    ignoreSize_ = true;
    return true;
}

void ImageView::loadTexture(const std::string& imageName, TextureResType type) {
    imageName_ = imageName;
    type_ = type;
    rebuildPicture();
}

void ImageView::setScale9Enabled(bool enabled) {
    if (scale9Enabled_ == enabled) {
        return;
    }
    scale9Enabled_ = enabled;
    if (enabled) {
        // A nine-slice picture exists to be sized: stop adapting to it.
        ignoreSize_ = false;
        // The size the view has now becomes its custom size, so switching to nine-slice does not
        // make it jump.
        customSize_ = getContentSize();
    }
    rebuildPicture();
}

void ImageView::setCapInsets(const Rect& capInsets) {
    capInsets_ = capInsets;
    // Insets matter only to a nine-slice picture. Otherwise they are just stored, and the rebuild
    // in setScale9Enabled() picks them up.
    if (scale9Enabled_) {
        rebuildPicture();
    }
}

void ImageView::rebuildPicture() {
    // The old node goes first and the pointer is cleared, because create() may give nullptr and
    // onSizeChanged() relies on that to mean there is nothing to fit.
    if (picture_) {
        removeProtectedChild(picture_);
        picture_ = nullptr;
    }
    picture_ = WidgetPicture::create(imageName_, type_, scale9Enabled_, capInsets_, pictureSize_);
    if (picture_) {
        addProtectedChild(picture_);
    }
    // A nine-slice view that was never sized starts at the picture's own size; one with a custom
    // size keeps it when the picture changes.
    if (scale9Enabled_ && customSize_ == Size::ZERO) {
        customSize_ = pictureSize_;
    }
    setContentSize(customSize_);
}

void ImageView::onSizeChanged() {
    if (!picture_) {
        return;
    }
    const Size& size = getContentSize();
    picture_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    picture_->setPosition(size.width / 2, size.height / 2);
    WidgetPicture::fit(picture_, scale9Enabled_, size, pictureSize_);
}

} // namespace e2d::ui
