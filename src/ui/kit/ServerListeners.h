// ServerListeners: the game server's listener list as a screen's connection
// scope sees it, so screens register through the kit and never hold the
// connection themselves.
//
// Depends on the connection (online/) and the kit's registry interface.
#pragma once

#include "ui/kit/ConnectionListenerRegistry.h"

namespace kt_game_skyrift {

class ServerListeners : public ConnectionListenerRegistry {
public:
    // The connection singleton's list.
    static ServerListeners& shared();

    void registeListener(IConnectionListener* listener) override;
    void removeListener(IConnectionListener* listener) override;
};

} // namespace kt_game_skyrift
