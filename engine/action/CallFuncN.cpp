// CallFuncN: a function call with the target as argument.
#include "engine/action/CallFuncN.h"

namespace e2d {

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function) {
    return createWithInit<CallFuncN>(function);
}

bool CallFuncN::init(const std::function<void(Node*)>& function) {
    functionN_ = function;
    return true;
}

void CallFuncN::execute() {
    if (!functionN_) return;
    // A copy, so the function may drop this action while it runs.
    std::function<void(Node*)> call = functionN_;
    call(target_);
}

} // namespace e2d
