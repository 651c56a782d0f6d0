// LayerColor: one solid rectangle over the layer's content size.
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"

namespace e2d {

LayerColor* LayerColor::create() {
    return create(Color4B::TRANSPARENT_BLACK);
}

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new LayerColor();
    return autoreleaseIfInitialised(layer, layer->initWithColor(color));
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    return autoreleaseIfInitialised(layer, layer->initWithColor(color, width, height));
}

// Passes through the colour version, so a layer made without a colour starts fully transparent and
// draw skips it until its opacity is raised.
bool LayerColor::init() {
    return initWithColor(Color4B::TRANSPARENT_BLACK);
}

// The base init is called by its qualified name because a plain init() would dispatch to the
// override above and recurse without end.
bool LayerColor::initWithColor(const Color4B& color) {
    // Layer::init takes the director's window size.
    if (!Layer::init()) return false;
    // Alpha is kept as node opacity so that a cascading parent can scale it: alpha 128 under a
    // parent displaying 128 shows as 128 * 128 / 255 = 64.
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!initWithColor(color)) return false;
    // Must come after the base initialisation, which would overwrite this size with the window's.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) {
    setContentSize(Size(width, getContentSize().height));
}

void LayerColor::changeHeight(float height) {
    setContentSize(Size(getContentSize().width, height));
}

void LayerColor::changeWidthAndHeight(float width, float height) {
    setContentSize(Size(width, height));
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform) {
    const Size& size = getContentSize();
    if (size.width <= 0 || size.height <= 0 || getDisplayedOpacity() == 0) return;
    // The colour is not multiplied by the opacity, which is the form the default blend_ expects.
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    Quad quad;
    // Corners are transformed here, so a rotated or scaled layer still fills its own rectangle.
    quad.bl = {transform.apply(Vec2(0, 0)), color, Vec2()};
    quad.br = {transform.apply(Vec2(size.width, 0)), color, Vec2()};
    quad.tl = {transform.apply(Vec2(0, size.height)), color, Vec2()};
    quad.tr = {transform.apply(Vec2(size.width, size.height)), color, Vec2()};
    renderer.drawQuad(nullptr, quad, blend_);
}

} // namespace e2d
