// View: the surface the game is shown on, and how design points map to it.
#include "engine/app/View.h"

#include "engine/base/Log.h"

namespace e2d {

namespace {
// One copy shared by all views, so it can be set before a view exists.
ContextAttributes contextAttributes;
} // namespace

View* View::create(const std::string& title) {
    return createWithFrameSize(title, Size(DEFAULT_DESIGN_WIDTH, DEFAULT_DESIGN_HEIGHT));
}

View* View::createWithFrameSize(const std::string& title, const Size& frameSize) {
    auto* view = new View();
    view->title_ = title;
    // A refused size leaves the default 480 x 800 frame in place.
    view->setFrameSize(frameSize);
    // The caller gets an autoreleased view and must retain it to keep it.
    view->autorelease();
    return view;
}

void View::setFrameSize(const Size& pixels) {
    // A zero or negative side would leave no usable scale, so the previous size stays.
    if (pixels.width <= 0 || pixels.height <= 0) {
        logTagged("view", "frame size %.0f x %.0f ignored", pixels.width, pixels.height);
        return;
    }
    frameSize_ = pixels;
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        logTagged("view", "design resolution %.0f x %.0f ignored", width, height);
        return;
    }
    designSize_ = Size(width, height);
    policy_ = policy;
}

// The mapping is worked out anew on each call, so it follows size changes at once. A 480 x 800
// design on a 960 x 1200 frame gives min(2, 1.5) = 1.5.
float View::getScaleX() const {
    return getMapping().scale;
}

float View::getScaleY() const {
    return getMapping().scale;
}

// The y axis flips: at scale 1 without bars, pixel (0, 0) is point (0, 800).
Vec2 View::convertWindowToDesign(const Vec2& pixel) const {
    return getMapping().toPoints(pixel);
}

Vec2 View::convertDesignToWindow(const Vec2& point) const {
    return getMapping().toPixels(point);
}

void View::setContextAttributes(const ContextAttributes& attributes) {
    contextAttributes = attributes;
}

ContextAttributes View::getContextAttributes() {
    return contextAttributes;
}

} // namespace e2d
