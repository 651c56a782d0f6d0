// AppConnectionRegistry: forwards to the connection singleton.
#include "ui/kit/AppConnectionRegistry.h"

#include "online/AppConnection.h"

namespace kt_game_skyrift {

AppConnectionRegistry& AppConnectionRegistry::shared() {
    static AppConnectionRegistry registry;
    return registry;
}

void AppConnectionRegistry::registeListener(IConnectionListener* listener) {
    AppConnection::getInstance()->registeListener(listener);
}

void AppConnectionRegistry::removeListener(IConnectionListener* listener) {
    // A screen leaving after the connection was torn down (quitting, the end
    // of a test run) has nothing to leave, and must not bring it back.
    if (AppConnection::hasInstance()) {
        AppConnection::getInstance()->removeListener(listener);
    }
}

} // namespace kt_game_skyrift
