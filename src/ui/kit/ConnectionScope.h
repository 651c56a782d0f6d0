// ConnectionScope: a screen's membership of the server's listeners, and the
// one rule for turning a failed request into a message box.
//
// A screen holds one scope and calls enter() as it comes on stage and exit()
// as it leaves (ScreenLayer::listenToServer does both, through
// AppConnectionRegistry), so a screen that is gone never hears a reply.
// enter() and exit() are idempotent: a screen that steps aside while another
// listens (the menu under its settings popup) exits and enters again without
// double registrations.
//
// The failure rule every screen shares: the loading panel comes down and a
// message box tells "something happened" when the code is -1 (the reply
// could not be read) and "lost connection" for any other code (the exchange
// failed). Where the request can be repeated, the box offers Retry.
//
// Depends on the registry interface, the screen layer and the message box.
#pragma once

#include "ui/MessagePopup.h"

namespace kt_game_skyrift {

class ConnectionListenerRegistry;
class IConnectionListener;
class ScreenLayer;

class ConnectionScope {
public:
    enum class Wording {
        BY_CODE,          // undefined error for -1, lost connection otherwise
        ALWAYS_UNDEFINED, // the screens whose failures all read as "something happened"
    };

    ConnectionScope(ConnectionListenerRegistry& registry, IConnectionListener* listener);
    ~ConnectionScope();
    ConnectionScope(const ConnectionScope&) = delete;
    ConnectionScope& operator=(const ConnectionScope&) = delete;

    void enter();
    void exit();
    bool isListening() const { return listening; }

    static const char* failureText(long code, Wording wording = Wording::BY_CODE);
    // Hides the screen's loading panel and shows the failure: OK, or Retry/NO
    // running `retry` when one is given. Returns the box (null if unbuilt).
    static MessagePopup* showFailure(ScreenLayer& screen, long code, const MessagePopup::Callback& retry = {},
                                     Wording wording = Wording::BY_CODE);

private:
    ConnectionListenerRegistry& registry;
    IConnectionListener* listener;
    bool listening = false;
};

} // namespace kt_game_skyrift
