// ScreenLayer: the popup place, the loading panel and the back key.
#include "ui/kit/ScreenLayer.h"

#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "ui/BasePopup.h"
#include "ui/LoadingPopup.h"
#include "ui/MessagePopup.h"
#include "ui/kit/AppConnectionRegistry.h"
#include "ui/kit/ButtonFocus.h"
#include "ui/kit/ConnectionScope.h"
#include "ui/kit/TopmostPopup.h"
#include "ui/kit/ZOrder.h"

namespace kt_game_skyrift {

namespace {
constexpr const char* FOCUS_KEY = "ScreenLayer::focus";
} // namespace

// Keeps a screen's popups, the shared loading panel, the back key and the server listener in step
// with the layer's life. Popups and the panel go through showPopup into popupParent, and
// closePopups searches that same node. The server scope may be set before the layer is on stage;
// onEnter and onExit then switch it on and off. Constructor and destructor are defined here
// because the unique_ptr member needs the complete ConnectionScope, which the header only
// declares.
ScreenLayer::ScreenLayer() = default;
ScreenLayer::~ScreenLayer() = default;

bool ScreenLayer::init() {
    if (!e2d::Layer::init()) {
        return false;
    }
    return true;
}

void ScreenLayer::onEnter() {
    e2d::Layer::onEnter();
    if (connectionScope) {
        connectionScope->enter();
    }
}

void ScreenLayer::onExit() {
    // The reverse of onEnter: the scope leaves before the base class takes the layer off stage.
    if (connectionScope) {
        connectionScope->exit();
    }
    e2d::Layer::onExit();
}

void ScreenLayer::listenToServer(IConnectionListener* listener) {
    connectionScope = std::make_unique<ConnectionScope>(AppConnectionRegistry::shared(), listener);
    // At once, even before the screen is on stage: a screen asks the server
    // while it is built, and a loopback reply can come before its scene
    // enters. It stops listening when it leaves the stage.
    connectionScope->enter();
}

// ---- popups ----------------------------------------------------------------------

e2d::Layer* ScreenLayer::addPopupLayer() {
    // Call this before the first popup: closePopups searches only the current popupParent, so
    // popups put on the screen itself earlier would be passed over.
    if (!popupLayer) {
        popupLayer = e2d::Layer::create();
        addChild(popupLayer, ZOrder::POPUP_LAYER);
    }
    return popupLayer;
}

e2d::Node* ScreenLayer::popupParent() {
    return popupLayer ? static_cast<e2d::Node*>(popupLayer) : this;
}

void ScreenLayer::showPopup(BasePopup* popup) {
    if (popup) {
        // Inside the popup layer 0 is enough, as the layer itself is already raised.
        popupParent()->addChild(popup, popupLayer ? 0 : ZOrder::POPUP);
    }
}

MessagePopup* ScreenLayer::showMessage(const char* text, int buttonType) {
    MessagePopup* box = MessagePopup::create(text, buttonType);
    showPopup(box);
    return box;
}

bool ScreenLayer::closePopups() {
    // Read before hiding, which takes the panel off its parent. Hiding first also keeps the panel,
    // a BasePopup too, out of the list below, so it is not closed like the others.
    bool closed = isLoadingShown();
    hideLoading();
    // Gathered first, so that a popup removing itself while closing does not change the child list
    // being walked.
    std::vector<BasePopup*> popups;
    for (e2d::Node* child : popupParent()->getChildren()) {
        if (auto* popup = dynamic_cast<BasePopup*>(child)) {
            popups.push_back(popup);
        }
    }
    for (BasePopup* popup : popups) {
        popup->closePopup();
    }
    return closed || !popups.empty();
}

// ---- the shared loading panel ----------------------------------------------------------

bool ScreenLayer::isLoadingShown() const {
    if (!loadingPopup || !loadingPopup->getParent()) {
        return false;
    }
    // The panel is one shared object and may hang on another screen, so having a parent is not
    // enough.
    const e2d::Node* parent = loadingPopup->getParent();
    return parent == this || parent == popupLayer;
}

void ScreenLayer::showLoading() {
    // Taken when first shown, not when the screen is built: the loading screen
    // comes before the sheets the panel's pictures are in.
    if (!loadingPopup) {
        loadingPopup = LoadingPopup::getInstance();
    }
    if (loadingPopup && !isLoadingShown()) {
        // Still on a screen that was left without hiding it: it moves here.
        if (loadingPopup->getParent()) {
            loadingPopup->removeFromParentAndCleanup(false);
        }
        showPopup(loadingPopup);
    }
    // Runs even if the panel was already up, while onLoadingHidden runs only after a real removal.
    // Overrides should not count the two as pairs.
    onLoadingShown();
}

void ScreenLayer::hideLoading() {
    if (!isLoadingShown()) {
        return;
    }
    // Without clean-up: the shared panel is shown again later, here or elsewhere.
    loadingPopup->removeFromParentAndCleanup(false);
    onLoadingHidden();
}

// ---- back key ----------------------------------------------------------------------------

void ScreenLayer::setBackKeyEnabled(bool enabled) {
    if (enabled == isBackKeyEnabled()) {
        return;
    }
    e2d::EventDispatcher* dispatcher = getEventDispatcher();
    if (!enabled) {
        dispatcher->removeEventListener(keyListener);
        keyListener = nullptr;
        return;
    }
    keyListener = e2d::EventListenerKeyboard::create();
    keyListener->onKeyPressed = [this](e2d::EventKeyboard::KeyCode key, e2d::Event* event) {
        onKeyPressed(key, event);
    };
    keyListener->onKeyReleased = [this](e2d::EventKeyboard::KeyCode key, e2d::Event* event) {
        onKeyReleased(key, event);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keyListener, this);
}

void ScreenLayer::onKeyReleased(e2d::EventKeyboard::KeyCode keyCode, e2d::Event* /*event*/) {
    if (isPressKey(keyCode)) {
        if (focusKeysActive()) getFocus().press();
        return;
    }
    if (keyCode != e2d::EventKeyboard::KeyCode::KEY_BACK) {
        return;
    }
    if (BasePopup* popup = topmostPopup(*this)) {
        popup->onBackKey();
        if (focus) focus->refresh();
        return;
    }
    onBackKey();
}

void ScreenLayer::onKeyPressed(e2d::EventKeyboard::KeyCode keyCode, e2d::Event* /*event*/) {
    const int step = focusStep(keyCode);
    if (step == 0 || !focusKeysActive()) return;
    getFocus().move(step);
}

ButtonFocus& ScreenLayer::getFocus() {
    if (!focus) {
        focus = std::make_unique<ButtonFocus>(*this);
        // The frame follows a button that moves (a sliding menu, a page
        // turning) or goes with its popup.
        schedule([this](float) { focus->refresh(); }, 0, FOCUS_KEY);
    }
    return *focus;
}

int ScreenLayer::focusStep(e2d::EventKeyboard::KeyCode keyCode) {
    using Key = e2d::EventKeyboard::KeyCode;
    switch (keyCode) {
    case Key::KEY_DOWN_ARROW:
    case Key::KEY_RIGHT_ARROW:
    case Key::KEY_S:
    case Key::KEY_D:
    case Key::KEY_TAB:
        return 1;
    case Key::KEY_UP_ARROW:
    case Key::KEY_LEFT_ARROW:
    case Key::KEY_W:
    case Key::KEY_A:
    case Key::KEY_BACK_TAB:
        return -1;
    default:
        return 0;
    }
}

bool ScreenLayer::isPressKey(e2d::EventKeyboard::KeyCode keyCode) {
    return keyCode == e2d::EventKeyboard::KeyCode::KEY_ENTER ||
           keyCode == e2d::EventKeyboard::KeyCode::KEY_SPACE;
}

} // namespace kt_game_skyrift
