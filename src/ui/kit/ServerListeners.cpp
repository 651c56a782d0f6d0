// ServerListeners: forwards to the connection singleton.
#include "ui/kit/ServerListeners.h"

#include "online/AppConnection.h"

namespace kt_game_skyrift {

ServerListeners& ServerListeners::shared() {
    static ServerListeners registry;
    return registry;
}

void ServerListeners::registeListener(IConnectionListener* listener) {
    AppConnection::getInstance()->registeListener(listener);
}

void ServerListeners::removeListener(IConnectionListener* listener) {
    // A screen leaving after the connection was torn down (end of a test run,
    // end of the process) has nothing to leave.
    if (AppConnection::hasInstance()) {
        AppConnection::getInstance()->removeListener(listener);
    }
}

} // namespace kt_game_skyrift
