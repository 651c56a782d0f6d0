// Text: a label as a widget, so it can sit in layouts, take layout
// parameters and receive touches like any other control.
//
// The font is a file (".ttf", ".otf") or a system font name. The widget
// takes the text's size unless a text area is set.
#pragma once

#include <string>

#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

namespace e2d::ui {

class Text : public Widget {
public:
    [[nodiscard]] static Text* create();
    [[nodiscard]] static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const;
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;
    void setTextHorizontalAlignment(TextHAlignment alignment);
    void setTextVerticalAlignment(TextVAlignment alignment);
    // A fixed box the text wraps in; Size::ZERO returns to the text's own size.
    void setTextAreaSize(const Size& size);
    void enableShadow(const Color4B& color, const Size& offset, int blurRadius);
    void enableOutline(const Color4B& color, int size);
    Label* getLabel() const { return label_; }

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    Text() = default;
    Size getVirtualRendererSize() const override;
    void onSizeChanged() override;

private:
    void applyFont();
    void refit();

    Label* label_ = nullptr; // protected child
    std::string fontName_ = "tahoma";
    float fontSize_ = 12;
};

} // namespace e2d::ui
