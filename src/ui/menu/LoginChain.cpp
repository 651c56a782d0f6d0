// LoginChain: starting a social login, then one step per reply.
#include "ui/menu/LoginChain.h"

#include "data/AppConst.h"
#include "data/UserInfo.h"
#include "engine/base/Log.h"
#include "online/AppConnection.h"
#include "online/ServerCall.h"
#include "online/SocialLogin.h"
#include "ui/MessageButtonType.h"
#include "ui/kit/ButtonFactory.h"
#include "ui/kit/ConnectionScope.h"
#include "ui/kit/LoginFailureBox.h"

namespace kt_game_skyrift {

// Starts a platform login, then moves the account on by one step per server reply. The login reply
// asks for the user info, that reply asks for the shop, and the shop reply may lead to the
// question about syncing. The order rests only on each reply sending the next request, so a failed
// step ends the chain. The screen's functions are called unchecked, except loggedIn, and must be
// set beforehand.
void LoginChain::startSocialLogin(Platform platform, e2d::ui::Widget::TouchEventType type,
                                  e2d::Node* answerTo) {
    // Google+ logs every touch it hears, then the one it acts on.
    if (platform == Platform::GOOGLE) e2d::log("========== MenuLayer:: ggClicked");
    if (!ButtonFactory::endedWithClick(type)) return;
    if (platform == Platform::GOOGLE) e2d::log("============ MenuLayer::gg clicked");
    screen.showLoading();
    LoginFailureBox::install();
    if (platform == Platform::FACEBOOK)
        SocialLogin::loginWithFacebook(answerTo);
    else
        SocialLogin::loginWithGplus(answerTo);
}

// The result tells whether the event belonged to the chain, not whether the step succeeded: a
// failed login still returns true, after its message box.
bool LoginChain::onResponse(const std::string& event, int error) {
    AppConnection* connection = AppConnection::getInstance();
    if (event == ServerCalls::LOGIN.method) {
        screen.hideLoading();
        if (error != 0) {
            showUndefinedError();
            return true;
        }
        e2d::log("============ Dang nhap thanh cong roi: %d", UserInfo::getInstance()->firstLogin ? 1 : 0);
        // Runs before the user info is requested, so the screen is rebuilt from what the login
        // reply alone has provided. It may be left unset.
        if (screen.loggedIn) screen.loggedIn();
        connection->getUserInfo();
    } else if (event == ServerCalls::GET_USER_INFO.method) {
        if (error == 0) {
            connection->getShop();
            return true;
        }
        screen.hideLoading();
        showUndefinedError();
    } else if (event == ServerCalls::GET_SHOP.method) {
        screen.hideLoading();
        e2d::log("------------- %s::GET SHOP RESPONSE: %d", screen.owner, error);
        // A returning account without an error takes neither branch: the chain ends here with no
        // message.
        if (error != 0)
            showUndefinedError();
        else if (UserInfo::getInstance()->firstLogin)
            askToSync();
    } else if (event == ServerCalls::SYNC_DATA.method) {
        screen.hideLoading();
        if (error == 0) {
            screen.showMessage(AppConst::MESS_SYNC_SUCC, OK);
            return true;
        }
        // Retry goes through syncData, which shows the loading panel and sends the request again.
        // The new reply lands in this same branch, so the player can retry as often as it fails.
        if (MessagePopup* box = screen.showMessage(AppConst::MESS_UNDEFINED_ERROR, RETRY_NO))
            box->setRetryCallback([this](e2d::Ref*, void*) { syncData(); });
    } else {
        return false;
    }
    return true;
}

void LoginChain::onFailed(long code) {
    e2d::log("---%s::onFailed : %ld", screen.owner, code);
    screen.hideLoading();
    screen.showMessage(ConnectionScope::failureText(code), OK);
}

void LoginChain::syncData() {
    screen.showLoading();
    AppConnection::getInstance()->syncData();
}

void LoginChain::askToSync() {
    MessagePopup* box = screen.showMessage(AppConst::MESS_SYNC_DATA, OK_NO);
    if (!box) return;
    // Copied into a string that both callbacks hold by value. The No callback thus needs nothing
    // from the chain, while the OK callback uses this and needs the chain alive.
    const std::string owner = screen.owner;
    box->setOKCallback([this, owner](e2d::Ref*, void*) {
        e2d::log("------ %s::Synchronize data", owner.c_str());
        syncData();
    });
    box->setNOCallback(
        [owner](e2d::Ref*, void*) { e2d::log("------ %s::Don't synchronize data", owner.c_str()); });
}

void LoginChain::showUndefinedError() {
    screen.showMessage(AppConst::MESS_UNDEFINED_ERROR, OK);
}

} // namespace kt_game_skyrift
