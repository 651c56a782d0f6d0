// LoginFailureBox: finding the screen, then the panel and the box.
#include "ui/kit/LoginFailureBox.h"

#include "data/AppConst.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "online/SocialLogin.h"
#include "ui/LoadingPopup.h"
#include "ui/MessageButtonType.h"
#include "ui/MessagePopup.h"
#include "ui/kit/ScreenLayer.h"
#include "ui/kit/ZOrder.h"

namespace kt_game_skyrift {

namespace {

constexpr const char* TAG = "login";

// The screen a node belongs to: itself, or the nearest screen layer above it.
ScreenLayer* screenOf(e2d::Node* node) {
    for (; node; node = node->getParent()) {
        if (auto* screen = dynamic_cast<ScreenLayer*>(node)) return screen;
    }
    return nullptr;
}

} // namespace

void LoginFailureBox::show(e2d::Node* node) {
    if (ScreenLayer* screen = screenOf(node)) {
        screen->hideLoading();
        if (!screen->showMessage(AppConst::MESS_LOGIN_FAILED, MessageButtonType::OK)) {
            e2d::logTagged(TAG, "the login failure box could not be built");
        }
        return;
    }
    // A node outside any screen layer: the panel and the box go straight onto it.
    LoadingPopup* loading = LoadingPopup::getInstance();
    if (loading->getParent()) loading->removeFromParentAndCleanup(false);
    if (!node) {
        e2d::logTagged(TAG, "no screen to show the login failure on");
        return;
    }
    if (MessagePopup* box = MessagePopup::create(AppConst::MESS_LOGIN_FAILED, MessageButtonType::OK)) {
        node->addChild(box, ZOrder::POPUP);
    }
}

void LoginFailureBox::install() {
    SocialLogin::setFailureHandler(&LoginFailureBox::show);
}

} // namespace kt_game_skyrift
