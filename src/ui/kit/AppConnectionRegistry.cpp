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
    if (AppConnection::hasInstance()) AppConnection::getInstance()->removeListener(listener);
}

} // namespace kt_game_skyrift
