// YappaLoginManager: the Yappa messenger login of the Java side, as an
// interface whose operation does nothing unless a platform manager overrides
// it. instance() is the process-wide YappaLoginManager_Android.
#pragma once

#include "online/GplusLoginManager.h"

namespace kt_game_skyrift {

class YappaLoginManager {
public:
    static YappaLoginManager* instance();

    virtual void loginWithYappa(const SocialLoginCallback& /*callback*/) {}
    virtual ~YappaLoginManager() = default;
};

} // namespace kt_game_skyrift
