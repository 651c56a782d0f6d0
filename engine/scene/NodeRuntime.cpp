// NodeRuntime: the installed runtime, and the inert one used before it.
#include "engine/scene/NodeRuntime.h"

namespace e2d {

namespace {

// Answers NodeRuntime::current() with a do-nothing object until install() stores a pointer in the
// one static slot behind installed(). Its queries return null, zero, false or an empty size and
// its commands have empty bodies, so callers can use the reference without testing for a director.
class InertRuntime final : public NodeRuntime {
public:
    ActionManager* actionManager() const override { return nullptr; }
    Scheduler* scheduler() const override { return nullptr; }
    EventDispatcher* eventDispatcher() const override { return nullptr; }
    Size winSize() const override { return {}; }
    void addAction(Action*, Node*, bool) override {}
    void removeAction(Action*) override {}
    void removeActionByTag(int, Node*) override {}
    void removeAllActionsFrom(Node*) override {}
    Action* actionByTag(int, const Node*) const override { return nullptr; }
    size_t runningActionsOf(const Node*) const override { return 0; }
    void schedule(const Callback&, Node*, float, unsigned, float, bool, const std::string&) override {}
    void unschedule(const std::string&, Node*) override {}
    bool isScheduled(const std::string&, const Node*) const override { return false; }
    void scheduleUpdate(const Callback&, Node*, bool) override {}
    void unscheduleUpdate(Node*) override {}
    void unscheduleAllFor(Node*) override {}
    void removeListenersFor(Node*) override {}
    void pauseTarget(Node*) override {}
    void resumeTarget(Node*) override {}
    void forgetTarget(Node*) override {}
};

// Hands out the slot by reference so install() can assign through it. As a function-local static
// it is set to null on first use, which lets install() run during another file's static
// initialisation.
NodeRuntime*& installed() {
    static NodeRuntime* runtime = nullptr;
    return runtime;
}

} // namespace

NodeRuntime& NodeRuntime::current() {
    static InertRuntime inert;
    return installed() ? *installed() : inert;
}

void NodeRuntime::install(NodeRuntime* runtime) {
    // Only the pointer is kept and nothing is deleted here, so the runtime must outlive its
    // installation. Installing null brings the inert one back.
    installed() = runtime;
}

} // namespace e2d
