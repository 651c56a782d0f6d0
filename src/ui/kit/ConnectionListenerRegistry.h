// ConnectionListenerRegistry: the part of the server connection a screen
// needs to hear its replies: joining and leaving its listener list.
//
// AppConnectionRegistry hands it on to the connection singleton (and lets a
// screen leave after the connection is gone); tests stand in a recording one.
#pragma once

namespace kt_game_skyrift {

class IConnectionListener;

class ConnectionListenerRegistry {
public:
    virtual ~ConnectionListenerRegistry() = default;
    virtual void registeListener(IConnectionListener* listener) = 0;
    // Removes every registration of the listener.
    virtual void removeListener(IConnectionListener* listener) = 0;
};

} // namespace kt_game_skyrift
