// SocialLogin: from a platform's answer to the server's login, or to the
// "Login failed !" box.
#include "online/SocialLogin.h"

#include <memory>

#include "data/UserInfo.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "online/AnswerFields.h"
#include "online/AppConnection.h"
#include "online/FBNDKHelper.h"
#include "online/GplusLoginManager.h"
#include "online/YappaLoginManager.h"

namespace kt_game_skyrift {

namespace {

constexpr const char* TAG = "login";

void defaultSuccess(const std::string& token, const std::string& loginType) {
    AppConnection::getInstance()->login(token, loginType);
}

// A function-local static is built on first use, so a setter works however early it is called.
// Returning a reference lets the setters assign to it.
SocialLogin::SuccessHandler& successHandler() {
    static SocialLogin::SuccessHandler handler = defaultSuccess;
    return handler;
}

// The Yappa callback outlives any one screen in the manager, so it holds its
// screen by reference count rather than by a bare pointer.
std::shared_ptr<e2d::Node> holdScreen(e2d::Node* screen) {
    // One retain covers every copy of the callback: the copies share this pointer, and the release
    // runs when the last one is destroyed. The deleter tests for null because a shared_ptr built
    // from a null pointer with a deleter still calls it.
    if (screen) screen->retain();
    return std::shared_ptr<e2d::Node>(screen, [](e2d::Node* node) {
        if (node) node->release();
    });
}

// Starts empty, and calling an empty std::function throws, so fail() tests it first.
SocialLogin::FailureHandler& failureHandler() {
    static SocialLogin::FailureHandler handler;
    return handler;
}

} // namespace

void SocialLogin::setFailureHandler(FailureHandler handler) {
    failureHandler() = std::move(handler);
}

void SocialLogin::setSuccessHandler(SuccessHandler handler) {
    successHandler() = std::move(handler);
}

// Callers cannot name defaultSuccess, which is local to this file, so this is their way back to
// the server login after installing a handler of their own.
void SocialLogin::restoreDefaultSuccessHandler() {
    successHandler() = defaultSuccess;
}

// ---- starting -----------------------------------------------------------------------------

void SocialLogin::loginWithFacebook(e2d::Node* screen) {
    FBNDKHelper::getInstance()->login(
        [](e2d::Node* node, const e2d::Value& answer) { onFacebookLoginAnswer(node, answer); }, screen,
        {{"permissions", e2d::Value(FACEBOOK_PERMISSIONS)}});
}

void SocialLogin::loginWithGplus(e2d::Node* screen) {
    auto held = holdScreen(screen);
    GplusLoginManager::instance()->loginWithGplus(
        [held](int errorCode, const std::string& token, const std::string&) {
            // The pointer stays valid here because the lambda owns a share of the screen; it is
            // null when the login was started without one.
            onTokenLoginAnswer(held.get(), GOOGLE, errorCode, token);
        },
        screen);
}

void SocialLogin::loginWithYappa(e2d::Node* screen) {
    auto held = holdScreen(screen);
    YappaLoginManager::instance()->loginWithYappa(
        [held](int errorCode, const std::string& token, const std::string&) {
            onTokenLoginAnswer(held.get(), YAPPA, errorCode, token);
        });
}

void SocialLogin::logoutFromFacebook(e2d::Node* screen, std::function<void()> refresh) {
    FBNDKHelper::getInstance()->logout(
        [refresh = std::move(refresh)](e2d::Node*, const e2d::Value&) { onFacebookLogoutAnswer(refresh); },
        screen, {});
}

// ---- answers ------------------------------------------------------------------------------

void SocialLogin::onFacebookLoginAnswer(e2d::Node* screen, const e2d::Value& answer) {
    // The token is read only after the flag is found true, so a refused login leaves the profile's
    // token and type as they were.
    if (!AnswerFields::boolOf(answer, "success")) {
        e2d::logTagged(TAG, "Facebook login failed");
        fail(screen);
        return;
    }
    e2d::logTagged(TAG, "Facebook login succeeded");
    succeed(AnswerFields::textOf(answer, "access_token"), FACEBOOK);
}

// Google+ and Yappa both answer through here, and only code 0 is success. A Yappa answer (0,
// "abc", "") leads to succeed("abc", "yappa"); one with code 5 leads to fail(), and its message is
// not passed on.
void SocialLogin::onTokenLoginAnswer(e2d::Node* screen, const std::string& loginType, int errorCode,
                                     const std::string& token) {
    e2d::logTagged(TAG, "%s login answered with error code %d", loginType.c_str(), errorCode);
    if (errorCode != 0) {
        fail(screen);
        return;
    }
    succeed(token, loginType);
}

// The order matters: the account is logged out first, then the profile is reloaded from the cache,
// and only then does refresh run, so a screen redraws from the reloaded data. An empty refresh is
// allowed.
void SocialLogin::onFacebookLogoutAnswer(const std::function<void()>& refresh) {
    e2d::log("------------- Logout FB Succ");
    UserInfo* profile = UserInfo::getInstance();
    profile->logout();
    profile->getDataFromCache();
    if (refresh) refresh();
}

// The profile is filled before the handler runs, so a handler that starts the server login can
// already read the new token and type there. With an empty handler the profile is still changed
// but nothing follows.
void SocialLogin::succeed(const std::string& token, const std::string& loginType) {
    UserInfo* profile = UserInfo::getInstance();
    profile->accessToken = token;
    profile->userType = loginType;
    if (successHandler()) successHandler()(token, loginType);
}

// The node may be null and is passed on as it is, so an installed handler has to cope with that.
void SocialLogin::fail(e2d::Node* node) {
    if (failureHandler()) {
        failureHandler()(node);
        return;
    }
    e2d::logTagged(TAG, "no screen listens for the login failure");
}

} // namespace kt_game_skyrift
