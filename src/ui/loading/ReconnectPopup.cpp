// ReconnectPopup: layout, then the two answers.
#include "ui/loading/ReconnectPopup.h"

#include "data/AppConst.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "ui/kit/ButtonFactory.h"
#include "ui/kit/VisibleRect.h"

namespace kt_game_skyrift {

namespace {
// Lays out a two-button dialog around the screen's centre and turns a finished tap into one custom
// event. Both button callbacks pass through answer, which takes the popup off the screen before
// dispatching. The popup neither reconnects nor logs out itself; that is left to whoever listens
// for the event.
const e2d::Size PANEL_SIZE(480, 300);
const e2d::Rect LOADING_BG_CAP_INSETS(127, 23, 207, 47);
} // namespace

ReconnectPopup* ReconnectPopup::create() {
    return e2d::createWithInit<ReconnectPopup>();
}

bool ReconnectPopup::init() {
    if (!BasePopup::init(PANEL_SIZE)) return false;
    closeButton->setVisible(false);
    background->setSpriteFrameName(AppConst::LOADING_BG, LOADING_BG_CAP_INSETS);
    background->setContentSize(PANEL_SIZE);

    // Used when the icon is missing: 300 / 2 - 50 puts the message 100 above the centre.
    e2d::Vec2 messageAt = VisibleRect::center() + e2d::Vec2(0, PANEL_SIZE.height / 2 - 50);
    if (e2d::Sprite* icon = e2d::Sprite::createWithSpriteFrameName(AppConst::INFO_ICON)) {
        const float height = icon->getContentSize().height;
        // An icon 60 high is centred 150 - 30 - 20 = 100 above the middle, its top edge 20 below
        // the panel's. The message then goes to 100 - 30 - 30 = 40.
        icon->setPosition(VisibleRect::center() + e2d::Vec2(0, PANEL_SIZE.height / 2 - height / 2 - 20));
        addChild(icon);
        messageAt = icon->getPosition() + e2d::Vec2(0, -height / 2 - 30);
    }
    e2d::Label* message =
        e2d::Label::createWithSystemFont(MESSAGE, "tahoma", 20, e2d::Size::ZERO, e2d::TextHAlignment::CENTER);
    message->setPosition(messageAt);
    addChild(message);

    reconnectButton =
        ButtonFactory::create(AppConst::BTN_RECONNECT_NORMAL, AppConst::BTN_RECONNECT_CLICKED,
                              [this](e2d::Ref* s, TouchEventType t) { btnReconnectClicked(s, t); });
    guestButton = ButtonFactory::create(AppConst::BTN_GUEST_NORMAL, "",
                                        [this](e2d::Ref* s, TouchEventType t) { btnGuestClicked(s, t); });
    // A popup lacking either button could not offer both answers, so init fails instead.
    if (!reconnectButton || !guestButton) return false;
    reconnectButton->setPosition(VisibleRect::center() + e2d::Vec2(0, -50));
    guestButton->setPosition(reconnectButton->getPosition() + e2d::Vec2(0, -60));
    addChild(reconnectButton);
    addChild(guestButton);
    return true;
}

void ReconnectPopup::btnReconnectClicked(e2d::Ref*, TouchEventType type) {
    if (ButtonFactory::ended(type)) answer(reconnectButton, AppConst::EVENT_RECONNECT);
}

void ReconnectPopup::btnGuestClicked(e2d::Ref*, TouchEventType type) {
    if (ButtonFactory::ended(type)) answer(guestButton, AppConst::EVENT_PLAY_AS_GUEST);
}

// The popup is gone before the event goes out, so a second touch finds nothing to press.
void ReconnectPopup::answer(e2d::ui::Button* button, const char* eventName) {
    // The button's enabled state doubles as the "already answered" mark.
    if (!button->isEnabled()) return;
    button->setEnabled(false);
    e2d::EventDispatcher* dispatcher = getEventDispatcher();
    // Removal drops the parent's reference, which may be the last one. The extra reference keeps
    // this object alive until the listeners have run, and release must stay the final statement,
    // as it may destroy the popup.
    retain();
    removeFromParentAndCleanup(true);
    dispatcher->dispatchCustomEvent(eventName);
    release();
}

} // namespace kt_game_skyrift
