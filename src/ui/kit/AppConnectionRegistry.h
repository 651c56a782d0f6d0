// AppConnectionRegistry: the server connection as the listener registry the
// screens' connection scopes join and leave.
#pragma once

#include "ui/kit/ConnectionListenerRegistry.h"

namespace kt_game_skyrift {

class AppConnectionRegistry : public ConnectionListenerRegistry {
public:
    static AppConnectionRegistry& shared();

    void registeListener(IConnectionListener* listener) override;
    // Leaves the connection alone when it has been destroyed already (quitting).
    void removeListener(IConnectionListener* listener) override;
};

} // namespace kt_game_skyrift
