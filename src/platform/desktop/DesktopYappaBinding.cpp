// The desktop's Yappa binding: asks the identity service for a Yappa code for
// the desktop player and answers through the same two entries the phone's
// binding calls.
#include "data/DeploymentSettings.h"
#include "online/YappaLoginManager_Android.h"
#include "platform/desktop/IdentityTokenRequest.h"

namespace kt_game_skyrift {

namespace {
constexpr int IDENTITY_FAILURE = 1;
}

bool yappaDoAuthenticate() {
    const DeploymentSettings& settings = DeploymentSettings::current();
    IdentityTokenRequest::send(settings.identityUrl, "yappa", settings.desktopPlayer,
                               [](bool ok, const std::string& code, const std::string& message) {
                                   auto& manager = YappaLoginManager_Android::shared();
                                   if (ok) {
                                       manager.onOAuthComplete(code);
                                   } else {
                                       manager.onOAuthError(IDENTITY_FAILURE, message);
                                   }
                               });
    return true;
}

} // namespace kt_game_skyrift
