// CallFunc: calls a function once, when it runs.
//
// Subclasses that carry other kinds of callables override execute(), which
// can also be called directly to run the action outside any node.
#pragma once

#include <functional>

#include "engine/action/ActionInstant.h"

namespace e2d {

class CallFunc : public ActionInstant {
public:
    [[nodiscard]] static CallFunc* create(const std::function<void()>& function);

    CallFunc() = default;
    bool init(const std::function<void()>& function);

    virtual void execute();
    void update(float t) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override { return clone(); }

protected:
    std::function<void()> function_;
};

} // namespace e2d
