// What a screen or controller implements to hear from the game server.
// Every listener hears every event (the server method name) and picks the
// ones it cares about. Both callbacks do nothing unless overridden.
#pragma once

#include "engine/base/Value.h"

namespace kt_game_skyrift {

class IConnectionListener {
public:
    virtual ~IConnectionListener() = default;

    // A reply arrived and was read. The message is valid during the call only.
    virtual void onResponse(const char* event, int error, const char* message, e2d::ValueMap values) {
        (void)event, (void)error, (void)message, (void)values;
    }
    // The exchange failed (code: the HTTP status, or -1), or a reply that must
    // be JSON was not (code -1, "no reason").
    virtual void onFailed(const char* event, long code, const char* message) {
        (void)event, (void)code, (void)message;
    }
};

} // namespace kt_game_skyrift
