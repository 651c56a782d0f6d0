// LoadingBar: a picture shown from one end up to a percentage of its length.
//
// The bar fills from its left end (Direction::LEFT) or from its right end.
// A plain bar shows exactly that fraction of its picture, cut, not
// squeezed; a nine-slice bar is resized to that fraction of its length, so
// its rounded ends stay whole. By default the bar takes its picture's size;
// with adaption off (ignoreContentAdaptWithSize(false)) setContentSize
// decides and the picture is stretched or nine-sliced to it.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace e2d {
class Scale9Sprite;
class SpriteFrame;
} // namespace e2d

namespace e2d::ui {

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    [[nodiscard]] static LoadingBar* create();
    [[nodiscard]] static LoadingBar* create(const std::string& textureName, float percentage = 0);
    [[nodiscard]] static LoadingBar* create(const std::string& textureName, TextureResType type,
                                            float percentage = 0);
    ~LoadingBar() override;
    bool init() override;

    // A name that cannot be loaded leaves the bar without a picture (logged).
    void loadTexture(const std::string& textureName, TextureResType type = TextureResType::LOCAL);
    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9Enabled_; }
    // Frame pixels from the picture's top-left, as Scale9Sprite takes them.
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return capInsets_; }

    // The part of the content rectangle that is drawn, in node space.
    Rect getFilledRect() const;

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    LoadingBar() = default;
    Size getVirtualRendererSize() const override { return pictureSize_; }
    void onSizeChanged() override;

private:
    void rebuildScale9();
    void layoutScale9();
    void drawCut(Renderer& renderer, const AffineTransform& transform) const;

    SpriteFrame* frame_ = nullptr;   // retained
    Scale9Sprite* scale9_ = nullptr; // protected child while nine-sliced
    Size pictureSize_;
    Direction direction_ = Direction::LEFT;
    float percent_ = 100;
    bool scale9Enabled_ = false;
    Rect capInsets_;
};

} // namespace e2d::ui
