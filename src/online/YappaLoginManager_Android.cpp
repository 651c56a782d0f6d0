// YappaLoginManager_Android: starting the Yappa login and taking its answers.
#include "online/YappaLoginManager_Android.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"

namespace kt_game_skyrift {

// Holds one login callback at a time and brings the binding's answer to it. A login stores the
// callback and starts the authentication; success and error both pass through deliver, which posts
// a task to the main-thread queue.
YappaLoginManager_Android& YappaLoginManager_Android::shared() {
    return *static_cast<YappaLoginManager_Android*>(YappaLoginManager::instance());
}

void YappaLoginManager_Android::loginWithYappa(const SocialLoginCallback& callback) {
    // Stored before the request starts, so that even an immediate answer finds it.
    loginCallback = callback;
    if (!yappaDoAuthenticate()) {
        e2d::logTagged("yappa", "the Yappa binding is not reachable; no login started");
    }
}

void YappaLoginManager_Android::onOAuthComplete(const std::string& code) {
    deliver(0, code, "");
}

void YappaLoginManager_Android::onOAuthError(int errorCode, const std::string& message) {
    deliver(errorCode, "", message);
}

void YappaLoginManager_Android::deliver(int errorCode, const std::string& code, const std::string& message) {
    e2d::MainThreadQueue::getInstance().post([this, errorCode, code, message] {
        if (!loginCallback) {
            e2d::logTagged("yappa", "a login answer arrived with no login waiting; dropped");
            return;
        }
        // A copy is run because a callback that starts another login would overwrite loginCallback
        // while still executing.
        SocialLoginCallback callback = loginCallback;
        callback(errorCode, code, message);
    });
}

} // namespace kt_game_skyrift
