// Helpers for the action tests: a plain node to act on, and stepping an
// action the way the action manager does under the fixed 1/60 s frame.
#pragma once

#include <gtest/gtest.h>

#include "engine/action/Action.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace e2d::test {

constexpr float FRAME = 1.0f / 60.0f;

// Owns a node and the actions started on it; drains the pool at the end so
// autoreleased actions do not outlive the test.
class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        node = Node::create();
        node->retain();
    }
    void TearDown() override {
        for (Action* action : started)
            action->release();
        node->release();
        AutoreleasePool::getInstance().clear();
    }

    // Starts `action` on the node (retaining it, as the manager would).
    template <typename A> A* start(A* action) {
        action->retain();
        started.push_back(action);
        action->startWithTarget(node);
        return action;
    }

    // Steps until done or `limit` frames; returns the number of steps taken.
    static int stepsUntilDone(Action* action, int limit = 100000, float dt = FRAME) {
        int steps = 0;
        while (!action->isDone() && steps < limit) {
            action->step(dt);
            ++steps;
        }
        return steps;
    }

    static void stepFrames(Action* action, int frames, float dt = FRAME) {
        for (int i = 0; i < frames; ++i)
            action->step(dt);
    }

    Node* node = nullptr;
    std::vector<Action*> started;
};

} // namespace e2d::test
