// YappaLoginManager_Android: the Yappa login through direct calls, not the
// message bridge: native asks the binding class to authenticate, and the
// binding answers through its two entry points, which land in
// onOAuthComplete / onOAuthError.
//
// The answers may come on any thread; the callback always runs on the main
// thread, since callers touch the profile and the screen.
//
// Depends on: the platform half's yappaDoAuthenticate, the main-thread queue.
#pragma once

#include "online/YappaLoginManager.h"

namespace kt_game_skyrift {

// Asks the other side to start the Yappa authentication; false when it cannot
// be reached (then no answer comes). Defined by the platform half the build links.
bool yappaDoAuthenticate();

class YappaLoginManager_Android : public YappaLoginManager {
public:
    // The process-wide manager, as this class (YappaLoginManager::instance makes one).
    static YappaLoginManager_Android& shared();

    void loginWithYappa(const SocialLoginCallback& callback) override;

    // The binding's answers: (0, code, "") and (error code, "", message).
    void onOAuthComplete(const std::string& code);
    void onOAuthError(int errorCode, const std::string& message);

private:
    void deliver(int errorCode, const std::string& code, const std::string& message);

    SocialLoginCallback loginCallback;
};

} // namespace kt_game_skyrift
