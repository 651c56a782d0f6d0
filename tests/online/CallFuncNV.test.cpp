// The bridge's call action: the selector gets the node and its own copy of the value.
#include "online/CallFuncNV.h"

#include <gtest/gtest.h>

#include "engine/base/Ref.h"

namespace {

using e2d::Value;
using kt_game_skyrift::CallFuncNV;

TEST(CallFuncNV, ExecutedDirectlyTheSelectorGetsNoNodeAndTheValue) {
    std::vector<std::pair<e2d::Node*, Value>> calls;
    CallFuncNV* call =
        CallFuncNV::create([&](e2d::Node* node, const Value& value) { calls.emplace_back(node, value); });
    call->setValue(Value(e2d::ValueMap{{"k", Value(1)}}));
    // The clone is taken between the two setValue calls, so the original ends with the text and
    // the clone still holds the map.
    CallFuncNV* copy = call->clone();
    call->setValue(Value("changed after the clone"));
    // No node runs either action here, which is why the selector is handed a null node.
    call->execute();
    copy->execute();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], std::make_pair(static_cast<e2d::Node*>(nullptr), Value("changed after the clone")));
    EXPECT_EQ(calls[1].second, Value(e2d::ValueMap{{"k", Value(1)}}))
        << "the clone keeps the value it was made with";
    // Nothing in the test retains the two actions, so the pool is emptied only after their last
    // use.
    e2d::AutoreleasePool::getInstance().clear();
}

} // namespace
