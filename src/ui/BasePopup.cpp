// BasePopup: veil, panel, close button and title, in that drawing order.
#include "ui/BasePopup.h"

#include "data/AppConst.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "ui/kit/ButtonFactory.h"
#include "ui/kit/VisibleRect.h"

namespace kt_game_skyrift {

namespace {

// The popup frame's nine-slice centre: corners of 11 points all round.
const e2d::Rect POPUP_CAP_INSETS(11, 11, 334, 236);
const e2d::Color4B VEIL(0, 0, 0, 200);
const e2d::Color4B TITLE_COLOR(255, 127, 0, 255);
const e2d::Color4B TITLE_OUTLINE(166, 166, 166, 255);
constexpr float TITLE_FONT_SIZE = 30;

} // namespace

BasePopup* BasePopup::create(const e2d::Size& size) {
    return e2d::createWithInit<BasePopup>(size);
}

BasePopup::~BasePopup() {
    e2d::safeRelease(touchListener);
}

bool BasePopup::init(const e2d::Size& panelSize) {
    if (!e2d::LayerColor::initWithColor(VEIL)) {
        return false;
    }
    addTouchSwallower();
    size = panelSize;
    addBackground();
    addCloseButton();
    addTitle();
    return true;
}

void BasePopup::addTouchSwallower() {
    // Held here as well as by the dispatcher, so that asking a later
    // dispatcher about it never touches a freed listener.
    e2d::safeRelease(touchListener);
    touchListener = e2d::EventListenerTouchOneByOne::create();
    touchListener->retain();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](e2d::Touch* touch, e2d::Event* event) {
        return onTouchBegan(touch, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
}

void BasePopup::onEnter() {
    e2d::LayerColor::onEnter();
    // The shared loading panel outlives its screens (and, in tools and tests,
    // whole directors): the veil must listen in the dispatcher running now.
    if (!getEventDispatcher()->hasEventListener(touchListener)) {
        addTouchSwallower();
    }
}

void BasePopup::addBackground() {
    background = e2d::Scale9Sprite::createWithSpriteFrameName(AppConst::POPUP_BACKGROUND, POPUP_CAP_INSETS);
    background->setContentSize(size);
    background->setPosition(VisibleRect::center());
    addChild(background, 0);
}

void BasePopup::addCloseButton() {
    closeButton = ButtonFactory::create(
        AppConst::BTN_CLOSE_NORMAL, AppConst::BTN_CLOSE_PRESSED,
        [this](e2d::Ref* sender, TouchEventType type) { btnCloseClicked(sender, type); });
    closeButton->setPosition(VisibleRect::center() + e2d::Vec2(size.width / 2, size.height / 2));
    addChild(closeButton, 0);
}

void BasePopup::addTitle() {
    title = e2d::Label::createWithTTF("", AppConst::FONT_BATMAN, TITLE_FONT_SIZE, e2d::Size::ZERO,
                                      e2d::TextHAlignment::LEFT, e2d::TextVAlignment::TOP);
    title->setTextColor(TITLE_COLOR);
    title->enableOutline(TITLE_OUTLINE, 1);
    title->setPosition(VisibleRect::center() +
                       e2d::Vec2(0, size.height / 2 - title->getContentSize().height - 5));
    addChild(title, 0);
}

bool BasePopup::onTouchBegan(e2d::Touch* /*touch*/, e2d::Event* /*event*/) {
    return true;
}

void BasePopup::btnCloseClicked(e2d::Ref* /*sender*/, TouchEventType type) {
    if (!ButtonFactory::endedWithClick(type)) {
        return;
    }
    closePopup();
}

void BasePopup::setPlainBackground(const char* frameName) {
    e2d::Sprite* picture = e2d::Sprite::createWithSpriteFrameName(frameName);
    if (!picture) {
        return; // the nine-slice panel stays
    }
    const e2d::Size own = picture->getContentSize();
    if (own.width > 0 && own.height > 0) {
        picture->setScaleX(size.width / own.width);
        picture->setScaleY(size.height / own.height);
    }
    picture->setPosition(background->getPosition());
    background->setVisible(false);
    addChild(picture, 0);
    // Over the picture, which came after it.
    closeButton->setLocalZOrder(1);
    title->setLocalZOrder(1);
}

void BasePopup::setTitle(const std::string& text) {
    if (!title) {
        return;
    }
    title->setString(text);
    title->setPosition(VisibleRect::center() +
                       e2d::Vec2(0, size.height / 2 - title->getContentSize().height));
}

void BasePopup::closePopup() {
    if (!getParent()) {
        return;
    }
    // Usually called from one of our own buttons' handlers: keep the popup
    // alive until the frame's pool drain so the button finishes its dispatch.
    retain();
    getParent()->removeChild(this, true);
    autorelease();
}

bool BasePopup::onBackKey() {
    if (!closeButton || !closeButton->isVisible()) {
        return false;
    }
    btnCloseClicked(closeButton, TouchEventType::ENDED);
    return true;
}

} // namespace kt_game_skyrift
