// LoginChain: the account steps that follow a successful social login, as
// the menu and the settings popup both run them: the server login, the user
// data, the shop list, then (for an account's first login) the question
// whether to upload this device's guest progress. Each failing step hides the
// loading panel and shows its message box; a failed upload offers Retry.
//
// The screen supplies where its loading panel and boxes go and what to
// rebuild once the login went through; `owner` names it in the log lines.
// Its Facebook and Google+ buttons start the platform's login through
// startSocialLogin, so both screens start a login the same way.
//
// Depends on the server connection, the social logins, the profile and the
// message box.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"
#include "ui/MessagePopup.h"

namespace e2d {
class Node;
}

namespace kt_game_skyrift {

class LoginChain {
public:
    struct Screen {
        const char* owner = "";
        std::function<void()> showLoading;
        std::function<void()> hideLoading;
        std::function<MessagePopup*(const char* text, int buttonType)> showMessage;
        // After "login_social" succeeded: the avatar and name can be shown.
        std::function<void()> loggedIn;
    };

    enum class Platform { FACEBOOK, GOOGLE };

    explicit LoginChain(Screen screen) : screen(std::move(screen)) {}

    // A social login button's touch: on the one that ends on it, the click,
    // the loading panel, and the platform's login; a failed one reports to
    // `answerTo` (the screen, or a popup on it).
    void startSocialLogin(Platform platform, e2d::ui::Widget::TouchEventType type, e2d::Node* answerTo);

    // False for the events that are not the chain's.
    bool onResponse(const std::string& event, int error);
    // Any failure of the exchange, whatever the call.
    void onFailed(long code);
    void syncData();

private:
    void askToSync();
    void showUndefinedError();

    Screen screen;
};

} // namespace kt_game_skyrift
