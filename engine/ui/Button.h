// Button: a widget with a normal, a pressed and a disabled picture and an
// optional title.
//
// While the finger is down on it the pressed picture shows (the normal one,
// darkened, when there is none); a button that is not bright shows its
// disabled picture (the normal one, greyed, when there is none). Pictures
// come from files or sheet frames; with nine-slicing on they are drawn to
// the button's content size, otherwise the button takes the normal picture's
// size and the other pictures are scaled to it. Touch events follow the
// widget base: ENDED (and the click listener) only when released on it.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace e2d {
class Label;
} // namespace e2d

namespace e2d::ui {

class Button : public Widget {
public:
    // Tints for the looks without a picture of their own.
    static constexpr Color3B PRESSED_TINT{200, 200, 200};
    static constexpr Color3B DISABLED_TINT{128, 128, 128};

    [[nodiscard]] static Button* create();
    // Empty names mean "no such picture".
    [[nodiscard]] static Button* create(const std::string& normalImage, const std::string& selectedImage = "",
                                        const std::string& disableImage = "",
                                        TextureResType type = TextureResType::LOCAL);
    bool init() override;

    // ---- pictures --------------------------------------------------------------
    void loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9Enabled_; }
    // One set of insets for all three pictures (frame pixels from the top-left).
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return capInsets_; }
    // The picture showing now (nullptr when the button has none for its state).
    Node* getVisiblePicture() const;
    Node* getNormalPicture() const { return looks_[NORMAL].node; }
    Node* getPressedPicture() const { return looks_[PRESSED].node; }
    Node* getDisabledPicture() const { return looks_[DISABLED].node; }

    // ---- title -------------------------------------------------------------------
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    // A font file (".ttf", ".otf") or a system font name.
    void setTitleFontName(const std::string& fontName);
    const std::string& getTitleFontName() const { return titleFontName_; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return titleFontSize_; }
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const { return titleColor_; }
    // nullptr until a title is set.
    Label* getTitleRenderer() const { return title_; }

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    Button() = default;
    Size getVirtualRendererSize() const override;
    void onSizeChanged() override;
    void onPressStateChangedToNormal() override { showLook(NORMAL); }
    void onPressStateChangedToPressed() override { showLook(PRESSED); }
    void onPressStateChangedToDisabled() override { showLook(DISABLED); }

private:
    enum LookIndex { NORMAL = 0, PRESSED = 1, DISABLED = 2, LOOK_COUNT = 3 };
    struct Look {
        std::string name;
        TextureResType type = TextureResType::LOCAL;
        Node* node = nullptr; // protected child
        Size size;
    };

    void loadLook(LookIndex index, const std::string& name, TextureResType type);
    void rebuildLook(LookIndex index);
    void showLook(LookIndex index);
    void fitLooks();
    void ensureTitle();
    void placeTitle();

    Look looks_[LOOK_COUNT];
    LookIndex shown_ = NORMAL;
    bool scale9Enabled_ = false;
    Rect capInsets_;
    Label* title_ = nullptr; // protected child
    std::string titleFontName_ = "tahoma";
    float titleFontSize_ = 14;
    Color3B titleColor_ = Color3B::WHITE;
};

} // namespace e2d::ui
