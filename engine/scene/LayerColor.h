// LayerColor: a layer that fills its content size with its displayed colour
// and opacity (full screen unless sized otherwise): backgrounds, the dim veil
// of slow mode, popup veils.
#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/scene/Layer.h"

namespace e2d {

class LayerColor : public Layer {
public:
    [[nodiscard]] static LayerColor* create();
    [[nodiscard]] static LayerColor* create(const Color4B& color);
    [[nodiscard]] static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);
    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    LayerColor() = default;

private:
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

} // namespace e2d
