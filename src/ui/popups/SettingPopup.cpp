// SettingPopup: layout, then the switches, then the login part.
#include "ui/popups/SettingPopup.h"

#include <cstdio>

#include "data/AppConst.h"
#include "data/UserInfo.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "online/AppConnection.h"
#include "online/Avatar.h"
#include "online/SocialLogin.h"
#include "ui/LoadingPopup.h"
#include "ui/MessageButtonType.h"
#include "ui/MessagePopup.h"
#include "ui/kit/ButtonFactory.h"
#include "ui/kit/ScreenLayer.h"
#include "ui/kit/VisibleRect.h"
#include "ui/kit/ZOrder.h"
#include "ui/menu/LoginChain.h"

namespace kt_game_skyrift {

namespace {
const e2d::Size PANEL_SIZE(360, 361);
const e2d::Rect BACKGROUND_CAP_INSETS(12, 12, 333, 321);
// Between the pictures stacked under the logout button.
constexpr float STACK_GAP = 6;
} // namespace

// Defined here because the unique_ptr to LoginChain needs the complete type, which this file
// includes.
SettingPopup::SettingPopup() = default;

SettingPopup* SettingPopup::create() {
    return e2d::createWithInit<SettingPopup>();
}

// Undoes the registration made in init, so that the connection does not call a deleted popup.
SettingPopup::~SettingPopup() {
    if (AppConnection::hasInstance()) AppConnection::getInstance()->removeListener(this);
}

bool SettingPopup::init() {
    if (!BasePopup::init(PANEL_SIZE)) return false;
    closeButton->setVisible(false);
    background->setSpriteFrameName(AppConst::SETTING_POPUP_BG, BACKGROUND_CAP_INSETS);
    background->setContentSize(PANEL_SIZE);
    // The login part has a layer of its own, so updateInfoUI can empty it without touching the
    // switches or the back button.
    infoArea = e2d::Layer::create();
    addChild(infoArea);
    addBackButton();
    // The buttons made here use loginChain, which is only created further down. That works because
    // they reach for it when touched, not when built.
    updateInfoUI();
    updateControlUI();
    AppConnection::getInstance()->registeListener(this);
    loadingPopup = LoadingPopup::getInstance();
    // The login chain runs the account steps and reaches this popup only through these callbacks.
    // They capture this popup, which owns the chain.
    LoginChain::Screen screen;
    screen.owner = "SettingPopup";
    screen.showLoading = [this] { showLoading(); };
    screen.hideLoading = [this] { hideLoading(); };
    screen.showMessage = [this](const char* text, int buttons) { return showMessage(text, buttons); };
    // A finished login redraws the login part, which then finds the player logged in.
    screen.loggedIn = [this] { updateInfoUI(); };
    loginChain = std::make_unique<LoginChain>(screen);
    return true;
}

void SettingPopup::addBackButton() {
    backButton = ButtonFactory::create(AppConst::SHOP_BACK_NORMAL, AppConst::SHOP_BACK_CLICK,
                                       [this](e2d::Ref*, TouchEventType type) {
                                           if (ButtonFactory::ended(type)) close();
                                       });
    backButton->setPosition(VisibleRect::center() + e2d::Vec2(-135, -145));
    addChild(backButton);
}

// Used by both the back button and the back key, so the callback runs whichever way the player
// leaves.
void SettingPopup::close() {
    // The callback may rebuild the owner; this popup ends right after.
    retain();
    if (closeCallback) closeCallback();
    // The callback may already have taken the popup down, so the parent is checked again.
    if (getParent()) removeFromParentAndCleanup(true);
    // May delete this popup, so nothing may use its members after this line.
    release();
}

bool SettingPopup::onBackKey() {
    e2d::log("---- Settingpopup::key back");
    close();
    return true;
}

// ================================================================ sound and music

// A box acts on every touch phase, so a setting switches on the press.
e2d::ui::Button* SettingPopup::addBox(const char* picture, const e2d::Vec2& offset, bool* setting,
                                      bool value) {
    // The press writes a fixed value instead of flipping the setting: every phase of one touch
    // comes here, and a flip would undo itself on the next phase. That is why each setting has two
    // boxes. The pointer is kept in the handler, so the setting must outlive the box.
    e2d::ui::Button* box =
        ButtonFactory::create(picture, "", [this, setting, value](e2d::Ref*, TouchEventType) {
            *setting = value;
            // Swaps the two boxes at once, before the choice is saved.
            checkVolume();
            UserInfo::getInstance()->saveSoundMusicConfig(true);
        });
    box->setPosition(VisibleRect::center() + offset);
    addChild(box);
    return box;
}

void SettingPopup::updateControlUI() {
    e2d::Sprite* sound = e2d::Sprite::createWithSpriteFrameName(AppConst::TEXT_SOUND);
    e2d::Sprite* music = e2d::Sprite::createWithSpriteFrameName(AppConst::TEXT_MUSIC);
    if (sound) {
        sound->setPosition(VisibleRect::center() + e2d::Vec2(-90, -55));
        addChild(sound);
    }
    if (music) {
        music->setPosition(VisibleRect::center() + e2d::Vec2(-95, -87));
        addChild(music);
    }
    // The value is what a press sets, so it is the opposite of what the picture shows. With sound
    // on, the checked box is visible and pressing it sets hasSound to false; the unchecked box
    // then takes its place and sets it back to true.
    soundOnBox = addBox(AppConst::CHECK_BOX_CHECKED, e2d::Vec2(120, -53), &AppConst::hasSound, false);
    soundOffBox = addBox(AppConst::CHECK_BOX_UNCHECKED, e2d::Vec2(118, -55), &AppConst::hasSound, true);
    musicOnBox = addBox(AppConst::CHECK_BOX_CHECKED, e2d::Vec2(120, -85), &AppConst::hasMusic, false);
    musicOffBox = addBox(AppConst::CHECK_BOX_UNCHECKED, e2d::Vec2(118, -87), &AppConst::hasMusic, true);
    // Both boxes of each pair are visible until this call hides the one that does not match the
    // setting.
    checkVolume();
}

// Keeps exactly one box of each pair visible. All four boxes must exist.
void SettingPopup::checkVolume() {
    soundOnBox->setVisible(AppConst::hasSound);
    soundOffBox->setVisible(!AppConst::hasSound);
    musicOnBox->setVisible(AppConst::hasMusic);
    musicOffBox->setVisible(!AppConst::hasMusic);
}

// ================================================================ who is logged in

void SettingPopup::updateInfoUI() {
    // Cleared on every rebuild of the login part: on opening, after a login and after a logout.
    AppConst::isGetDailyGift = false;
    AppConst::isGetWheelFortune = false;
    infoArea->removeAllChildrenWithCleanup(true);
    // The old button went with the area's children, and a guest gets no new one.
    logoutButton = nullptr;
    e2d::Sprite* loginBy = e2d::Sprite::createWithSpriteFrameName(AppConst::TEXT_LOGINBY);
    if (!loginBy) return;
    infoArea->addChild(loginBy);
    // Both platform buttons are made first; showLoggedIn or showGuest then decides which are
    // placed and added.
    facebookButton = ButtonFactory::create(AppConst::BTN_FB, "",
                                           [this](e2d::Ref* s, TouchEventType t) { fbClicked(s, t); });
    googleButton = ButtonFactory::create(AppConst::BTN_GOOGLE, "",
                                         [this](e2d::Ref* s, TouchEventType t) { ggClicked(s, t); });
    if (UserInfo::getInstance()->loggedIn)
        showLoggedIn(loginBy);
    else
        showGuest(loginBy);
}

void SettingPopup::showLoggedIn(e2d::Sprite* loginBy) {
    const UserInfo& user = *UserInfo::getInstance();
    const e2d::Vec2 at = VisibleRect::center() + e2d::Vec2(-70, 50);
    // Set only when an avatar could be made; the icon and the name are placed from it either way.
    e2d::Size avatarSize;
    if (Avatar* avatar = Avatar::create(user.avatar)) {
        avatar->setPosition(at);
        avatarSize = avatar->getContentSize();
        infoArea->addChild(avatar);
    }
    char iconName[64];
    // The platform icon's frame name is built from the user type. When there is no such frame, the
    // icon is left out.
    std::snprintf(iconName, sizeof iconName, AppConst::ICON_SOCIAL_SMALL, user.userType.c_str());
    if (e2d::Sprite* icon = e2d::Sprite::createWithSpriteFrameName(iconName)) {
        // Over the avatar's upper right corner, 5 points inwards both ways.
        icon->setPosition(at + e2d::Vec2(avatarSize.width / 2 - 5, avatarSize.height / 2 - 5));
        infoArea->addChild(icon);
    }
    e2d::Label* name = e2d::Label::createWithSystemFont(user.displayName, "tahoma", 17);
    name->enableOutline(e2d::Color4B(14, 112, 244, 255), 2);
    // Centres the name so that its top edge is 2 points under the avatar: with an avatar 60 high
    // and a name 20 high the offset is -30 - 10 - 2 = -42.
    name->setPosition(at + e2d::Vec2(0, -avatarSize.height / 2 - name->getContentSize().height / 2 - 2));
    infoArea->addChild(name);
    logoutButton = ButtonFactory::create(AppConst::BTN_LOGOUT_NORMAL, AppConst::BTN_LOGOUT_CLICKED,
                                         [this](e2d::Ref* s, TouchEventType t) { logoutClicked(s, t); });
    logoutButton->setPosition(at + e2d::Vec2(160, 20));
    infoArea->addChild(logoutButton);
    // Stacked under the logout button with a little room between, whatever
    // the pictures' heights: the caption, then the other platform's button.
    const float logoutHalf = logoutButton->getContentSize().height / 2;
    const float captionHalf = loginBy->getContentSize().height / 2;
    // Positions are centres, so both half heights count. With halves of 20 and 8 the caption goes
    // 20 + 6 + 8 = 34 below the logout button, which leaves the gap of 6 between their edges.
    loginBy->setPosition(logoutButton->getPosition() + e2d::Vec2(0, -logoutHalf - STACK_GAP - captionHalf));
    // The other platform is offered under the logout button.
    e2d::ui::Button* other = nullptr;
    if (user.userType == SocialLogin::FACEBOOK)
        other = googleButton;
    else if (user.userType == SocialLogin::GOOGLE)
        other = facebookButton;
    // A user type that is neither platform gets no second button.
    if (other) {
        other->setPosition(loginBy->getPosition() +
                           e2d::Vec2(0, -captionHalf - STACK_GAP - other->getContentSize().height / 2));
        infoArea->addChild(other);
    }
    // A button that is not offered was never added to the area, so nothing there keeps it and its
    // pointer is dropped. With neither offered, both become null.
    if (other != facebookButton) facebookButton = nullptr;
    if (other != googleButton) googleButton = nullptr;
}

// Both buttons stand 35 points under the caption, 25 to either side of its middle.
void SettingPopup::showGuest(e2d::Sprite* loginBy) {
    loginBy->setPosition(VisibleRect::center() + e2d::Vec2(0, 60));
    facebookButton->setPosition(loginBy->getPosition() + e2d::Vec2(-25, -35));
    googleButton->setPosition(loginBy->getPosition() + e2d::Vec2(25, -35));
    infoArea->addChild(facebookButton);
    infoArea->addChild(googleButton);
}

// The touch phase is handed on unfiltered, since this handler does not check it itself.
void SettingPopup::fbClicked(e2d::Ref*, TouchEventType type) {
    loginChain->startSocialLogin(LoginChain::Platform::FACEBOOK, type, this);
}

void SettingPopup::ggClicked(e2d::Ref*, TouchEventType type) {
    loginChain->startSocialLogin(LoginChain::Platform::GOOGLE, type, this);
}

void SettingPopup::logoutClicked(e2d::Ref*, TouchEventType type) {
    if (!ButtonFactory::ended(type)) return;
    // The user type has to be read before logout is called on the profile. A player who is not
    // from Facebook is logged out on the spot.
    if (UserInfo::getInstance()->userType != SocialLogin::FACEBOOK) {
        UserInfo* profile = UserInfo::getInstance();
        profile->logout();
        profile->getDataFromCache();
        // Comes last because the redraw reads the login state from the profile.
        updateInfoUI();
        return;
    }
    e2d::log("============ SettingPopup::logout");
    // Here the redraw is left to the callback instead of following directly.
    SocialLogin::logoutFromFacebook(this, [this] { updateInfoUI(); });
}

// ================================================================ the account chain

// Open over a screen, the panel goes where that screen keeps it, so the
// screen (and a failed social login, which reports there) can take it down.
ScreenLayer* SettingPopup::screen() const {
    // The search starts at the parent and takes the nearest ScreenLayer above; null when the popup
    // hangs under none.
    for (e2d::Node* node = getParent(); node; node = node->getParent()) {
        if (auto* layer = dynamic_cast<ScreenLayer*>(node)) return layer;
    }
    return nullptr;
}

// With a screen above, that screen shows the panel; only without one does the popup hold the
// shared panel itself.
void SettingPopup::showLoading() {
    if (ScreenLayer* layer = screen()) {
        layer->showLoading();
        return;
    }
    if (loadingPopup->getParent() == this) return;
    // A node has one parent at a time, so the panel is taken from its old place first, without
    // cleanup because it is shared.
    if (loadingPopup->getParent()) loadingPopup->removeFromParentAndCleanup(false);
    addChild(loadingPopup, ZOrder::POPUP);
}

// Tries both places, because the panel may have been added here while no screen was above the
// popup. A panel held by anything else is left alone.
void SettingPopup::hideLoading() {
    if (ScreenLayer* layer = screen()) layer->hideLoading();
    if (loadingPopup->getParent() == this) loadingPopup->removeFromParentAndCleanup(false);
}

// Gives the box back to the login chain, or null when none could be made; nothing is added then.
MessagePopup* SettingPopup::showMessage(const char* text, int buttonType) {
    MessagePopup* box = MessagePopup::create(text, buttonType);
    if (box) addChild(box, ZOrder::POPUP);
    return box;
}

void SettingPopup::onResponse(const char* event, int error, const char*, e2d::ValueMap) {
    // A missing event name is passed on as an empty one, since a string cannot be built from null.
    // The chain gets only the name and the error, not the message or the values.
    loginChain->onResponse(event ? event : "", error);
}

// Only the code reaches the chain, so it cannot tell from this call which request failed.
void SettingPopup::onFailed(const char*, long code, const char*) {
    loginChain->onFailed(code);
}

} // namespace kt_game_skyrift
