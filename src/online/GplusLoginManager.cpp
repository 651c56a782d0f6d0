// GplusLoginManager: the process-wide Google+ manager.
#include "online/GplusLoginManager.h"

#include "online/GplusLoginManager_Android.h"

namespace kt_game_skyrift {

GplusLoginManager* GplusLoginManager::instance() {
    static GplusLoginManager* manager = new GplusLoginManager_Android();
    return manager;
}

} // namespace kt_game_skyrift
