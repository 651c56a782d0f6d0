// ActionManager: runs every node's actions, once per frame, in the order added.
//
// It retains running actions and their targets (a node with running actions
// stays alive; clean-up removes them). Removing an action or a target while
// the manager is stepping is safe, even from inside the action's own step: the
// action is stopped at once and released after the step returns, and a
// target the manager lets go of goes through the autorelease pool, so it lives
// to the end of the frame. Actions added during update() are first stepped by
// the next one. Main thread only.
#pragma once

#include <cstddef>

namespace e2d {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every action of every unpaused target.
    void update(float dt);

private:
    struct Impl;
    Impl* impl_;
};

} // namespace e2d
