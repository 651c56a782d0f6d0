// SocialLogin: the login answers the menu and the settings popup share.
//
// Each start function asks one platform (Facebook, Google+, Yappa) for a
// token. On success the token and the login type go into the profile and on
// to the server's login (AppConnection::login); a failure goes to the failure
// handler with the node the start was given, which the screens install to
// hide their loading panel and show "Login failed !" (this layer shows
// nothing itself). The Facebook logout answer is here too: it returns the
// profile to the guest's.
//
// Depends on: FBNDKHelper, the Google+ and Yappa managers, the profile, the
// server connection.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Value.h"

namespace e2d {
class Node;
}

namespace kt_game_skyrift {

class SocialLogin {
public:
    static constexpr const char* FACEBOOK = "facebook";
    static constexpr const char* GOOGLE = "google";
    static constexpr const char* YAPPA = "yappa";
    static constexpr const char* FACEBOOK_PERMISSIONS = "publish_actions";

    // (token, login type): what a successful platform login leads to. The
    // default is the server connection's login.
    using SuccessHandler = std::function<void(const std::string& token, const std::string& loginType)>;
    static void setSuccessHandler(SuccessHandler handler);
    static void restoreDefaultSuccessHandler();

    // What a failed login leads to, given the node its start was given (which
    // may be null). With none set a failure is only logged.
    using FailureHandler = std::function<void(e2d::Node* answerTo)>;
    static void setFailureHandler(FailureHandler handler);

    // `screen` (a screen layer, or a node on one) receives the failure box; it
    // is kept alive until the answer.
    static void loginWithFacebook(e2d::Node* screen);
    static void loginWithGplus(e2d::Node* screen);
    static void loginWithYappa(e2d::Node* screen);
    static void logoutFromFacebook(e2d::Node* screen, std::function<void()> refresh);

    // The answers, for callers that start a login themselves.
    static void onFacebookLoginAnswer(e2d::Node* screen, const e2d::Value& answer);
    static void onTokenLoginAnswer(e2d::Node* screen, const std::string& loginType, int errorCode,
                                   const std::string& token);
    static void onFacebookLogoutAnswer(const std::function<void()>& refresh);

private:
    static void succeed(const std::string& token, const std::string& loginType);
    static void fail(e2d::Node* screen);
};

} // namespace kt_game_skyrift
