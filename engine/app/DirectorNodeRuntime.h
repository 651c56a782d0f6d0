// DirectorNodeRuntime: the nodes' runtime over the director's services. Every
// call asks the director afresh, since tools and tests re-create it between
// runs while this object lives on.
// Depends on: the director, its scheduler, action manager and event dispatcher.
#pragma once

#include "engine/scene/NodeRuntime.h"

namespace e2d {

class DirectorNodeRuntime final : public NodeRuntime {
public:
    // Installs the one runtime (once; later calls change nothing).
    static void installOnce();

    ActionManager* actionManager() const override;
    Scheduler* scheduler() const override;
    EventDispatcher* eventDispatcher() const override;
    Size winSize() const override;

    void addAction(Action* action, Node* target, bool paused) override;
    void removeAction(Action* action) override;
    void removeActionByTag(int tag, Node* target) override;
    void removeAllActionsFrom(Node* target) override;
    Action* actionByTag(int tag, const Node* target) const override;
    size_t runningActionsOf(const Node* target) const override;

    void schedule(const Callback& callback, Node* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key) override;
    void unschedule(const std::string& key, Node* target) override;
    bool isScheduled(const std::string& key, const Node* target) const override;
    void scheduleUpdate(const Callback& update, Node* target, bool paused) override;
    void unscheduleUpdate(Node* target) override;
    void unscheduleAllFor(Node* target) override;
    void removeListenersFor(Node* target) override;

    void pauseTarget(Node* target) override;
    void resumeTarget(Node* target) override;
    void forgetTarget(Node* target) override;
};

} // namespace e2d
