// Scheduler: runs timed callbacks once per frame from the director's loop.
//
// A schedule runs at most once per frame, and only when at least its
// interval has passed since its previous run; it receives the time since that
// run (not the interval). An interval of 0 means every frame. Targets are
// opaque pointers (nodes or any other object) that can be paused and resumed
// as a whole. Functions posted through MainThreadQueue run at the start of
// each frame's update.
#pragma once

#include <functional>
#include <string>

namespace e2d {

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = 0xfffffffeu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Replaces an existing schedule with the same target and key (keeping its timing).
    // `repeat` extra runs after the first (REPEAT_FOREVER for endless); `delay` before the first.
    void schedule(const Callback& callback, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(const Callback& callback, void* target, float interval, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, void* target);
    // Keeps the target's paused state; resumeTarget() forgets a paused target.
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;

    // Per-frame update(dt) calls, in ascending priority (the action manager runs at the lowest).
    void scheduleUpdate(const Callback& update, void* target, int priority, bool paused);
    void unscheduleUpdate(void* target);

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Multiplies every delta (1 = real time).
    void setTimeScale(float scale);
    float getTimeScale() const;

    // Called once per frame by the director.
    void update(float dt);

private:
    struct Impl;
    Impl* impl_;
};

} // namespace e2d
