// CallFuncN: calls a function with the node the action runs on.
//
// Executed directly (outside any node) the function receives nullptr.
#pragma once

#include <functional>

#include "engine/action/CallFunc.h"

namespace e2d {

class CallFuncN : public CallFunc {
public:
    [[nodiscard]] static CallFuncN* create(const std::function<void(Node*)>& function);

    CallFuncN() = default;
    bool init(const std::function<void(Node*)>& function);

    void execute() override;
    CallFuncN* clone() const override { return create(functionN_); }
    CallFuncN* reverse() const override { return clone(); }

private:
    std::function<void(Node*)> functionN_;
};

} // namespace e2d
