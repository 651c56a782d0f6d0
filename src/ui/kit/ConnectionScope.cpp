// ConnectionScope: registration bookkeeping and the failure message rule.
#include "ui/kit/ConnectionScope.h"

#include "data/AppConst.h"
#include "engine/base/Log.h"
#include "ui/MessageButtonType.h"
#include "ui/kit/ConnectionListenerRegistry.h"
#include "ui/kit/ScreenLayer.h"

namespace kt_game_skyrift {

namespace {

// The code the connection reports for a reply it could not read.
constexpr long UNREADABLE_REPLY = -1;

} // namespace

// Nothing is registered until enter(). The registry is kept by reference and must outlive the
// scope.
ConnectionScope::ConnectionScope(ConnectionListenerRegistry& registry, IConnectionListener* listener)
    : registry(registry), listener(listener) {}

ConnectionScope::~ConnectionScope() {
    exit();
}

void ConnectionScope::enter() {
    // A null listener is never registered, so isListening() stays false for it.
    if (listening || !listener) {
        return;
    }
    registry.registeListener(listener);
    listening = true;
}

void ConnectionScope::exit() {
    if (!listening) {
        return;
    }
    registry.removeListener(listener);
    listening = false;
}

const char* ConnectionScope::failureText(long code, Wording wording) {
    // By code, -1 gives the undefined error and 500 the lost connection; with ALWAYS_UNDEFINED
    // both give the undefined error.
    if (wording == Wording::ALWAYS_UNDEFINED || code == UNREADABLE_REPLY) {
        return AppConst::MESS_UNDEFINED_ERROR;
    }
    return AppConst::MESS_LOST_CONNECTION;
}

MessagePopup* ConnectionScope::showFailure(ScreenLayer& screen, long code,
                                           const MessagePopup::Callback& retry, Wording wording) {
    e2d::logTagged("online", "request failed with code %ld", code);
    screen.hideLoading();
    // An empty `retry` selects the plain OK box, so a Retry button never appears without something
    // to run. The box may be null, which is checked before the callback is set and passed on to
    // the caller.
    MessagePopup* box = screen.showMessage(failureText(code, wording), retry ? RETRY_NO : OK);
    if (box && retry) {
        box->setRetryCallback(retry);
    }
    return box;
}

} // namespace kt_game_skyrift
