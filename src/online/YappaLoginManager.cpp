// YappaLoginManager: the process-wide Yappa manager.
#include "online/YappaLoginManager.h"

#include "engine/base/Log.h"
#include "online/YappaLoginManager_Android.h"

namespace kt_game_skyrift {

// Builds the Android manager on the first call and returns that same object afterwards; it is
// never deleted, so late answers still find it.
YappaLoginManager* YappaLoginManager::instance() {
    static YappaLoginManager* manager = nullptr;
    e2d::log("YappaLoginManager");
    if (!manager) {
        e2d::log("YappaLoginManager == null");
        manager = new YappaLoginManager_Android();
    }
    return manager;
}

} // namespace kt_game_skyrift
