// ImageView: a widget that shows one picture, plain or nine-sliced.
//
// It takes the picture's size unless adaption is off, in which case the
// picture is stretched (plain) or nine-sliced to the content size.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace e2d::ui {

class ImageView : public Widget {
public:
    [[nodiscard]] static ImageView* create();
    [[nodiscard]] static ImageView* create(const std::string& imageName,
                                           TextureResType type = TextureResType::LOCAL);
    bool init() override;

    // A name that cannot be loaded leaves the view empty (logged).
    void loadTexture(const std::string& imageName, TextureResType type = TextureResType::LOCAL);
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9Enabled_; }
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return capInsets_; }
    // The picture node (a Sprite or a Scale9Sprite), or nullptr.
    Node* getPicture() const { return picture_; }

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    ImageView() = default;
    Size getVirtualRendererSize() const override { return pictureSize_; }
    void onSizeChanged() override;

private:
    void rebuildPicture();

    Node* picture_ = nullptr; // protected child
    std::string imageName_;
    TextureResType type_ = TextureResType::LOCAL;
    Size pictureSize_;
    bool scale9Enabled_ = false;
    Rect capInsets_;
};

} // namespace e2d::ui
