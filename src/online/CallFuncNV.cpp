// CallFuncNV: the selector call of a bridge answer, run as a node's action.
#include "online/CallFuncNV.h"

namespace kt_game_skyrift {

CallFuncNV* CallFuncNV::create(const BridgeSelector& selector) {
    return e2d::createWithInit<CallFuncNV>(selector);
}

bool CallFuncNV::init(const BridgeSelector& selector) {
    selector_ = selector;
    return true;
}

void CallFuncNV::execute() {
    if (!selector_) return;
    // Copies, so the selector may drop this action (and its value) while it runs.
    BridgeSelector call = selector_;
    e2d::Value value = value_;
    call(target_, value);
}

CallFuncNV* CallFuncNV::clone() const {
    CallFuncNV* copy = create(selector_);
    copy->setValue(value_);
    return copy;
}

} // namespace kt_game_skyrift
