// CallFuncNV: an instant action that calls a bridge selector with the node it
// runs on and a value the bridge handed over.
//
// Executed directly (outside any node) the selector receives nullptr.
#pragma once

#include <functional>

#include "engine/action/CallFunc.h"
#include "engine/base/Value.h"

namespace e2d {
class Node;
}

namespace kt_game_skyrift {

using BridgeSelector = std::function<void(e2d::Node*, const e2d::Value&)>;

class CallFuncNV : public e2d::CallFunc {
public:
    [[nodiscard]] static CallFuncNV* create(const BridgeSelector& selector);

    CallFuncNV() = default;
    bool init(const BridgeSelector& selector);
    void setValue(const e2d::Value& value) { value_ = value; }

    void execute() override;
    CallFuncNV* clone() const override;
    CallFuncNV* reverse() const override { return clone(); }

private:
    BridgeSelector selector_;
    e2d::Value value_;
};

} // namespace kt_game_skyrift
