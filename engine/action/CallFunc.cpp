// CallFunc: a function call as an action step.
#include "engine/action/CallFunc.h"

namespace e2d {

CallFunc* CallFunc::create(const std::function<void()>& function) {
    return createWithInit<CallFunc>(function);
}

bool CallFunc::init(const std::function<void()>& function) {
    function_ = function;
    return true;
}

void CallFunc::execute() {
    // A copy, so the function may drop this action (and with it function_) while it runs.
    if (!function_) return;
    std::function<void()> call = function_;
    call();
}

void CallFunc::update(float) {
    execute();
}

CallFunc* CallFunc::clone() const {
    return create(function_);
}

} // namespace e2d
