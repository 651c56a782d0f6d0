// Action: something a node does over time (move, fade, a sequence...).
//
// The ActionManager steps running actions once per frame. An action is
// started on its target, stepped with the frame's delta, and is finished when
// isDone() says so; the manager then stops and releases it.
#pragma once

#include "engine/base/Ref.h"

namespace e2d {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // A fresh copy that can run on another node.
    virtual Action* clone() const = 0;
    // The action that undoes this one, or nullptr where reversing makes no sense.
    virtual Action* reverse() const { return nullptr; }

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const { return true; }
    // Called once per frame with the frame's delta in seconds.
    virtual void step(float dt);
    // Progress in [0, 1] for interval actions; instants run at update(1).
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTarget(Node* target) { target_ = target; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* originalTarget_ = nullptr;
    Node* target_ = nullptr;
    int tag_ = INVALID_TAG;
};

} // namespace e2d
