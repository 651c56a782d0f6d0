// Text: a Label inside a widget.
#include "engine/ui/Text.h"

namespace e2d::ui {

namespace {

// Wraps a Label, held as a protected child, and keeps the widget's size in step with it. Changes
// to the string, font, text area, shadow or outline go to the label and then through refit, which
// runs Widget::setContentSize; that measures the label and calls onSizeChanged to centre it. init
// creates the label, so it has to succeed before any setter is used.
bool isFontFile(const std::string& name) {
    size_t dot = name.find_last_of('.');
    if (dot == std::string::npos) {
        return false;
    }
    // The dot is kept and case matters: "a.b.ttf" gives ".ttf", while ".Ttf" does not match and is
    // treated as a system font name.
    std::string ext = name.substr(dot);
    return ext == ".ttf" || ext == ".otf" || ext == ".TTF" || ext == ".OTF";
}

} // namespace

Text* Text::create() {
    return createWithInit<Text>();
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* widget = create();
    if (widget) {
        // Both fields are set directly so that the font is applied once, not once for each.
        widget->fontName_ = fontName;
        widget->fontSize_ = fontSize;
        widget->applyFont();
        widget->setString(text);
    }
    return widget;
}

bool Text::init() {
    if (!Widget::init()) {
        return false;
    }
    ignoreSize_ = true;
    label_ = Label::create();
    addProtectedChild(label_);
    // Uses label_, so it must come after the label is created.
    applyFont();
    return true;
}

void Text::setString(const std::string& text) {
    label_->setString(text);
    refit();
}

const std::string& Text::getString() const {
    return label_->getString();
}

void Text::setFontName(const std::string& fontName) {
    fontName_ = fontName;
    applyFont();
}

void Text::setFontSize(float size) {
    fontSize_ = size;
    applyFont();
}

void Text::applyFont() {
    if (isFontFile(fontName_)) {
        label_->setTTFConfig(TTFConfig{fontName_, fontSize_});
    } else {
        label_->setSystemFontName(fontName_);
        label_->setSystemFontSize(fontSize_);
    }
    refit();
}

void Text::setTextColor(const Color4B& color) {
    label_->setTextColor(color);
}

const Color4B& Text::getTextColor() const {
    return label_->getTextColor();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    label_->setHorizontalAlignment(alignment);
}

void Text::setTextVerticalAlignment(TextVAlignment alignment) {
    label_->setVerticalAlignment(alignment);
}

void Text::setTextAreaSize(const Size& size) {
    label_->setDimensions(size.width, size.height);
    refit();
}

void Text::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    label_->enableShadow(color, offset, blurRadius);
    refit();
}

void Text::enableOutline(const Color4B& color, int size) {
    label_->enableOutline(color, size);
    refit();
}

Size Text::getVirtualRendererSize() const {
    // The size can be asked for before init has made the label.
    return label_ ? label_->getContentSize() : Size::ZERO;
}

void Text::refit() {
    // While the custom size is ignored, the argument goes unused and the label is measured;
    // otherwise the custom size stays and the label is centred again.
    setContentSize(customSize_);
}

void Text::onSizeChanged() {
    if (!label_) {
        return;
    }
    const Size& size = getContentSize();
    label_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    label_->setPosition(size.width / 2, size.height / 2);
}

} // namespace e2d::ui
