// Button: three looks, one shown at a time, and a centred title.
#include "engine/ui/Button.h"

#include "engine/scene/Label.h"
#include "engine/ui/WidgetPicture.h"

namespace e2d::ui {

namespace {

// Draws a button from up to three picture nodes and an optional title label, which it holds as
// protected children. Loading a picture rebuilds its node, settles the button's size, then shows
// the current look again. Press-state changes arrive through showLook, which records the look in
// shown_ so that rebuilt nodes can be put back into the same state. A size change goes through
// onSizeChanged, which refits the pictures and recentres the title. Font and colour are kept in
// fields, so they can be set before the label exists.
bool isFontFile(const std::string& name) {
    auto endsWith = [&](const char* suffix) {
        std::string s = suffix;
        // The length test comes first because the subtraction is unsigned: "ttf" (3 characters)
        // against ".ttf" (4) would wrap to a huge position.
        return name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
    };
    return endsWith(".ttf") || endsWith(".otf") || endsWith(".TTF") || endsWith(".OTF");
}

} // namespace

Button* Button::create() {
    return createWithInit<Button>();
}

Button* Button::create(const std::string& normalImage, const std::string& selectedImage,
                       const std::string& disableImage, TextureResType type) {
    Button* button = create();
    if (button) {
        button->loadTextures(normalImage, selectedImage, disableImage, type);
    }
    return button;
}

bool Button::init() {
    if (!Widget::init()) {
        return false;
    }
    ignoreSize_ = true;
    setTouchEnabled(true);
    return true;
}

// ---- pictures ----------------------------------------------------------------------

void Button::loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(selected, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    loadLook(NORMAL, name, type);
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    loadLook(PRESSED, name, type);
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    loadLook(DISABLED, name, type);
}

// A new normal picture can change the size reported by getVirtualRendererSize, so the content size
// is set again. The other two never affect that size and only need fitting to it. The closing
// showLook is needed because the new node has not yet been given the visibility and tint of the
// current state.
void Button::loadLook(LookIndex index, const std::string& name, TextureResType type) {
    looks_[index].name = name;
    looks_[index].type = type;
    rebuildLook(index);
    if (index == NORMAL) {
        setContentSize(customSize_);
    } else {
        fitLooks();
    }
    showLook(shown_);
}

void Button::rebuildLook(LookIndex index) {
    Look& look = looks_[index];
    if (look.node) {
        removeProtectedChild(look.node);
        // Cleared before the new node is made, so the removed one is no longer reachable through
        // the look.
        look.node = nullptr;
    }
    look.node = WidgetPicture::create(look.name, look.type, scale9Enabled_, capInsets_, look.size);
    if (look.node) {
        // Order -1 keeps pictures beneath the title, which is added at 1.
        addProtectedChild(look.node, -1);
    }
}

void Button::setScale9Enabled(bool enabled) {
    if (scale9Enabled_ == enabled) {
        return;
    }
    // Set before the loop, since rebuildLook reads the flag to choose the kind of node.
    scale9Enabled_ = enabled;
    if (enabled && ignoreSize_) {
        // Nine-slicing exists to draw at a chosen size: keep the current one.
        customSize_ = getContentSize();
        ignoreSize_ = false;
    }
    for (int i = 0; i < LOOK_COUNT; ++i) {
        rebuildLook(static_cast<LookIndex>(i));
    }
    setContentSize(customSize_);
    showLook(shown_);
}

// The insets are stored even with nine-slicing off; setScale9Enabled(true) rebuilds the pictures
// with them later. With it on, the nodes are replaced at once and so must be fitted and shown
// again. The content size stays as it was.
void Button::setCapInsets(const Rect& capInsets) {
    capInsets_ = capInsets;
    if (!scale9Enabled_) {
        return;
    }
    for (int i = 0; i < LOOK_COUNT; ++i) {
        rebuildLook(static_cast<LookIndex>(i));
    }
    fitLooks();
    showLook(shown_);
}

// The normal picture decides; without one the title's size is used, and with neither the size is
// zero.
Size Button::getVirtualRendererSize() const {
    if (looks_[NORMAL].node) {
        return looks_[NORMAL].size;
    }
    return title_ ? title_->getContentSize() : Size::ZERO;
}

void Button::onSizeChanged() {
    fitLooks();
    placeTitle();
}

// Hidden pictures are fitted too, so showLook can switch between them without any layout work. For
// a 100 by 40 button each centre lands at (50, 20).
void Button::fitLooks() {
    const Size& size = getContentSize();
    for (Look& look : looks_) {
        if (!look.node) {
            continue;
        }
        look.node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        look.node->setPosition(size.width / 2, size.height / 2);
        WidgetPicture::fit(look.node, scale9Enabled_, size, look.size);
    }
}

// A state without its own picture shows the normal one, tinted.
void Button::showLook(LookIndex index) {
    // Kept for loadLook and the nine-slice setters, which replace nodes and then ask for the same
    // look again.
    shown_ = index;
    Node* own = looks_[index].node;
    Node* normal = looks_[NORMAL].node;
    for (Look& look : looks_) {
        if (look.node) {
            look.node->setVisible(false);
        }
    }
    Node* visible = own ? own : normal;
    if (!visible) {
        return;
    }
    visible->setVisible(true);
    // White is the default so that a tint left on the normal picture is undone. Pressing a button
    // without a pressed picture sets it to 200, 200, 200; going back to NORMAL finds its own node
    // and sets white again.
    Color3B tint = Color3B::WHITE;
    if (!own && index == PRESSED) tint = PRESSED_TINT;
    if (!own && index == DISABLED) tint = DISABLED_TINT;
    visible->setColor(tint);
    // Combines the fresh tint with the button's own displayed colour.
    visible->updateDisplayedColor(getDisplayedColor());
}

// For a state without its own picture this returns the normal picture's node, since that is the
// one showLook made visible.
Node* Button::getVisiblePicture() const {
    for (const Look& look : looks_) {
        if (look.node && look.node->isVisible()) {
            return look.node;
        }
    }
    return nullptr;
}

// ---- title ---------------------------------------------------------------------------

void Button::ensureTitle() {
    if (title_) {
        return;
    }
    title_ = Label::create();
    title_->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    addProtectedChild(title_, 1);
    // title_ has to be set by now, because setTitleFontName returns early without a label. Passing
    // the field to its own setter just assigns the string to itself.
    setTitleFontName(titleFontName_);
    title_->setTextColor(Color4B(titleColor_, 255));
}

void Button::setTitleText(const std::string& text) {
    ensureTitle();
    title_->setString(text);
    // With no normal picture the title determines the reported size, so new text means setting the
    // content size again.
    if (!looks_[NORMAL].node) {
        setContentSize(customSize_);
    }
    placeTitle();
}

std::string Button::getTitleText() const {
    return title_ ? title_->getString() : std::string();
}

void Button::setTitleFontName(const std::string& fontName) {
    titleFontName_ = fontName;
    if (!title_) {
        return;
    }
    if (isFontFile(fontName)) {
        title_->setTTFConfig(TTFConfig{fontName, titleFontSize_});
    } else {
        title_->setSystemFontName(fontName);
        title_->setSystemFontSize(titleFontSize_);
    }
    placeTitle();
}

void Button::setTitleFontSize(float size) {
    titleFontSize_ = size;
    // Goes through the font name setter because a font file takes its size inside the TTF config,
    // while a system font takes it separately.
    setTitleFontName(titleFontName_);
}

void Button::setTitleColor(const Color3B& color) {
    titleColor_ = color;
    if (title_) {
        title_->setTextColor(Color4B(color, 255));
    }
}

void Button::placeTitle() {
    if (!title_) {
        return;
    }
    const Size& size = getContentSize();
    title_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    title_->setPosition(size.width / 2, size.height / 2);
}

} // namespace e2d::ui
