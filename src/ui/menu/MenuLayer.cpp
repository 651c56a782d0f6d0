// MenuLayer: layout, then behaviour, then the login chain.
#include "ui/menu/MenuLayer.h"

#include "data/AppConst.h"
#include "data/UserInfo.h"
#include "engine/app/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "online/AppConnection.h"
#include "online/Avatar.h"
#include "online/AvatarCache.h"
#include "ui/MessageButtonType.h"
#include "ui/kit/ButtonFactory.h"
#include "ui/kit/ConnectionScope.h"
#include "ui/kit/SceneNavigator.h"
#include "ui/kit/VisibleRect.h"
#include "ui/kit/ZOrder.h"
#include "ui/menu/LoginChain.h"
#include "ui/popups/SettingPopup.h"

namespace kt_game_skyrift {

namespace {
// Between a caption picture and the buttons over and under it.
constexpr float CAPTION_GAP = 10;
} // namespace

// Shows the main menu and passes server replies on to a LoginChain. The start, leaderboard and
// settings buttons are made once, while everything that depends on the login sits in loginArea,
// which updateGUI empties and fills again. It runs at the end of init, after a successful login
// and when the settings popup closes. Each run lays out the guest or the logged-in view and moves
// the start and leaderboard buttons to fit under it.
MenuLayer::MenuLayer() = default;
// Defined here, where LoginChain.h is included: deleting the chain through its unique_ptr needs
// the complete type.
MenuLayer::~MenuLayer() = default;

MenuLayer* MenuLayer::create() {
    return e2d::createWithInit<MenuLayer>();
}

bool MenuLayer::init() {
    if (!ScreenLayer::init()) return false;
    addBackground();
    addButtons();
    setBackKeyEnabled(true);
    // A layer of its own, so that updateGUI can remove all its children without touching the
    // background or the lasting buttons.
    loginArea = e2d::Layer::create();
    addChild(loginArea);
    listenToServer(this);
    LoginChain::Screen screen;
    screen.owner = "MenuLayer";
    // The functions capture this layer, which also owns the chain, so the chain does not outlive
    // what they point to.
    screen.showLoading = [this] { showLoading(); };
    screen.hideLoading = [this] { hideLoading(); };
    screen.showMessage = [this](const char* text, int buttons) { return showMessage(text, buttons); };
    screen.loggedIn = [this] { updateGUI(); };
    loginChain = std::make_unique<LoginChain>(screen);
    // Comes last because it fills loginArea and positions the buttons made by addButtons; both
    // must exist by now.
    updateGUI();
    return true;
}

// ================================================================ layout

void MenuLayer::addBackground() {
    if (e2d::Sprite* background = e2d::Sprite::createWithSpriteFrameName(AppConst::MENU_BG)) {
        background->setPosition(VisibleRect::center());
        addChild(background);
    }
}

void MenuLayer::addButtons() {
    startButton = ButtonFactory::create(AppConst::BTN_START_NORMAL, AppConst::BTN_START_CLICKED,
                                        [this](e2d::Ref* s, TouchEventType t) { startClicked(s, t); });
    leaderboardButton =
        ButtonFactory::create(AppConst::BTN_LEADERBOARD_NORMAL, AppConst::BTN_LEADERBOARD_CLICKED,
                              [this](e2d::Ref* s, TouchEventType t) { leaderboardClicked(s, t); });
    settingButton = ButtonFactory::create(AppConst::BTN_SETTING, "",
                                          [this](e2d::Ref* s, TouchEventType t) { settingClicked(s, t); });
    // Added without a position: placeStartAndLeaderboard sets it for these two, as their height
    // depends on the login view above them.
    addChild(startButton);
    addChild(leaderboardButton);
    const e2d::Size gear = settingButton->getContentSize();
    settingButton->setPosition(VisibleRect::rightBottom() +
                               e2d::Vec2(-gear.width / 2 - 20, gear.height / 2 + 10));
    addChild(settingButton);
}

void MenuLayer::updateGUI() {
    loginArea->removeAllChildrenWithCleanup(true);
    // The removed children may be gone after the cleanup, so the pointers to them are cleared.
    // They stay null in the logged-in view, which has no login buttons.
    facebookButton = nullptr;
    googleButton = nullptr;
    if (UserInfo::getInstance()->loggedIn)
        layOutLoggedIn();
    else
        layOutGuest();
}

void MenuLayer::layOutLoggedIn() {
    const UserInfo& user = *UserInfo::getInstance();
    Avatar* avatar = Avatar::create(user.avatar);
    e2d::Vec2 below = VisibleRect::center() + e2d::Vec2(0, -80);
    // Stays 0 when there is no avatar, which moves the name up into its place. With an avatar 100
    // high the name sits 145 below the centre and the start button 215; without one, 95 and 165.
    float avatarHeight = 0;
    if (avatar) {
        avatar->setPosition(below);
        avatarHeight = avatar->getContentSize().height;
        loginArea->addChild(avatar);
    }
    e2d::Label* name = e2d::Label::createWithSystemFont(user.displayName, "tahoma", 20);
    name->enableOutline(e2d::Color4B(0, 0, 255, 255), 1);
    name->setPosition(below + e2d::Vec2(0, -avatarHeight / 2 - 15));
    loginArea->addChild(name);
    placeStartAndLeaderboard(name->getPosition() + e2d::Vec2(0, -70));
}

// The caption pictures read as one sentence from the top: "log in with"
// over the two login buttons, then "or play as guest" over the start button.
void MenuLayer::layOutGuest() {
    e2d::Sprite* guest = e2d::Sprite::createWithSpriteFrameName(AppConst::TEXT_PLAYASGUEST);
    e2d::Sprite* loginBy = e2d::Sprite::createWithSpriteFrameName(AppConst::TEXT_LOGINBY);
    if (!guest || !loginBy) return;
    loginBy->setPosition(VisibleRect::center() + e2d::Vec2(0, -60));
    loginArea->addChild(loginBy);
    facebookButton = ButtonFactory::create(AppConst::BTN_FB, "",
                                           [this](e2d::Ref* s, TouchEventType t) { fbClicked(s, t); });
    googleButton = ButtonFactory::create(AppConst::BTN_GOOGLE, "",
                                         [this](e2d::Ref* s, TouchEventType t) { ggClicked(s, t); });
    const e2d::Size fb = facebookButton->getContentSize();
    // The x offset is half a button plus 10. With buttons 100 wide, Facebook is centred 60 left of
    // the caption and Google 50 right of it, which leaves a gap of 10 between them.
    facebookButton->setPosition(loginBy->getPosition() + e2d::Vec2(-fb.width / 2 - 10, -fb.height / 2 - 15));
    googleButton->setPosition(facebookButton->getPosition() + e2d::Vec2(fb.width + 10, 0));
    loginArea->addChild(facebookButton);
    loginArea->addChild(googleButton);
    const float guestHeight = guest->getContentSize().height;
    // Stacked downwards by half heights and gaps. With the login buttons at y = 300 and 40 high
    // and a caption 20 high, the caption lands at 300 - 20 - 10 - 10 = 260. A start button 60 high
    // then goes to 260 - 10 - 10 - 30 = 210.
    guest->setPosition(VisibleRect::center().x,
                       facebookButton->getPositionY() - fb.height / 2 - CAPTION_GAP - guestHeight / 2);
    loginArea->addChild(guest);
    const float startHeight = startButton->getContentSize().height;
    placeStartAndLeaderboard(e2d::Vec2(VisibleRect::center().x, guest->getPositionY() - guestHeight / 2 -
                                                                    CAPTION_GAP - startHeight / 2));
}

void MenuLayer::placeStartAndLeaderboard(const e2d::Vec2& start) {
    startButton->setPosition(start);
    // One leaderboard button height plus 20 below the start button's position, in both views.
    leaderboardButton->setPosition(start + e2d::Vec2(0, -leaderboardButton->getContentSize().height - 20));
}

// ================================================================ buttons

void MenuLayer::startClicked(e2d::Ref*, TouchEventType type) {
    // Tests the end of the touch on its own, so that the map is requested before the click. The
    // other buttons let endedWithClick do both at once.
    if (!ButtonFactory::ended(type)) return;
    SceneNavigator::current()->showMapScene();
    ButtonFactory::endedWithClick(type);
}

void MenuLayer::leaderboardClicked(e2d::Ref*, TouchEventType type) {
    if (!ButtonFactory::endedWithClick(type)) return;
    showMessage(AppConst::MESS_COMMING_SOON, OK);
}

void MenuLayer::settingClicked(e2d::Ref*, TouchEventType type) {
    // A non-null settingPopup means the popup is open, so a second tap does not stack another one
    // on it.
    if (!ButtonFactory::endedWithClick(type) || settingPopup) return;
    settingPopup = SettingPopup::create();
    if (!settingPopup) return;
    // Clearing the pointer lets the settings be opened again. The view is rebuilt because the
    // login state may have changed while the popup was up, and entering the scope undoes the exit
    // made on opening.
    settingPopup->setCloseCallback([this] {
        settingPopup = nullptr;
        updateGUI();
        getConnectionScope()->enter();
    });
    showPopup(settingPopup);
    // The layer leaves its connection scope for as long as the popup is open; the close callback
    // is the counterpart that brings it back.
    getConnectionScope()->exit();
}

void MenuLayer::ggClicked(e2d::Ref*, TouchEventType type) {
    // Touches of every type are handed on; the chain itself picks out the one that counts as a
    // click.
    loginChain->startSocialLogin(LoginChain::Platform::GOOGLE, type, this);
}

void MenuLayer::fbClicked(e2d::Ref*, TouchEventType type) {
    loginChain->startSocialLogin(LoginChain::Platform::FACEBOOK, type, this);
}

void MenuLayer::onBackKey() {
    // The back key only asks; quitting waits for OK, and No needs no callback.
    MessagePopup* box = showMessage(AppConst::MESS_QUIT, OK_NO);
    if (!box) return;
    box->setOKCallback([this](e2d::Ref*, void*) { quit(); });
}

void MenuLayer::quit() {
    // The avatars and the server connection are released first, while the director is still
    // running; ending it comes last.
    AvatarCache::clear();
    AppConnection::destroyInstance();
    e2d::Director::getInstance()->end();
}

// ================================================================ the login chain

void MenuLayer::onResponse(const char* event, int error, const char*, e2d::ValueMap) {
    // A null event is replaced, since a std::string must not be built from a null pointer. The
    // result is ignored: events that are not the chain's have no effect here.
    loginChain->onResponse(event ? event : "", error);
}

void MenuLayer::onFailed(const char*, long code, const char*) {
    // Only the code is passed on; the chain derives the text from it, so the server's own message
    // is not shown.
    loginChain->onFailed(code);
}

} // namespace kt_game_skyrift
