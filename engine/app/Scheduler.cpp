// Scheduler: keyed timers and per-frame updates.
//
// Within one frame the order is: the functions posted to MainThreadQueue, the
// update callbacks by ascending priority (equal priorities in the order they
// were scheduled), then the keyed timers in the order they were scheduled.
// Entries are never erased while the frame runs: removing one marks it dead
// (it is not called again) and entries added from inside a callback wait in a
// side list until the frame is over, so they first run on the next frame.
#include "engine/app/Scheduler.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/base/MainThreadQueue.h"

namespace e2d {

namespace {

// Accumulated float deltas land a hair short of an interval that is an exact
// multiple of the frame; the tolerance keeps such timers on their frame.
constexpr float INTERVAL_TOLERANCE = 1e-5f;

struct Timer {
    Scheduler::Callback callback;
    void* target = nullptr;
    std::string key;
    float interval = 0;
    unsigned repeat = Scheduler::REPEAT_FOREVER;
    float delay = 0;
    float elapsed = 0;
    unsigned runs = 0;
    bool dead = false;

    // The time the timer waits before its next run.
    float due() const { return runs == 0 && delay > 0 ? delay : interval; }
    bool finished() const { return repeat != Scheduler::REPEAT_FOREVER && runs > repeat; }
};

struct UpdateEntry {
    Scheduler::Callback callback;
    void* target = nullptr;
    int priority = 0;
    bool dead = false;
};

} // namespace

struct Scheduler::Impl {
    std::vector<std::unique_ptr<Timer>> timers;
    std::vector<std::unique_ptr<Timer>> newTimers;
    std::vector<std::unique_ptr<UpdateEntry>> updates;
    std::vector<std::unique_ptr<UpdateEntry>> newUpdates;
    std::unordered_set<const void*> pausedTargets;
    float timeScale = 1;
    bool inFrame = false;

    Timer* findTimer(const std::string& key, const void* target) const {
        for (const auto* list : {&timers, &newTimers})
            for (const auto& timer : *list)
                if (!timer->dead && timer->target == target && timer->key == key) return timer.get();
        return nullptr;
    }

    UpdateEntry* findUpdate(const void* target) const {
        for (const auto* list : {&updates, &newUpdates})
            for (const auto& entry : *list)
                if (!entry->dead && entry->target == target) return entry.get();
        return nullptr;
    }

    void insertUpdate(std::unique_ptr<UpdateEntry> entry) {
        const int priority = entry->priority;
        auto at =
            std::upper_bound(updates.begin(), updates.end(), priority,
                             [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
        updates.insert(at, std::move(entry));
    }

    bool isPaused(const void* target) const { return pausedTargets.count(target) != 0; }

    void runUpdates(float dt);
    void runTimers(float dt);
    void runTimer(Timer& timer, float dt);
    void sweep();
};

void Scheduler::Impl::runUpdates(float dt) {
    for (size_t i = 0; i < updates.size(); ++i) {
        UpdateEntry& entry = *updates[i];
        if (entry.dead || isPaused(entry.target)) continue;
        // A copy, so a callback that replaces its own schedule keeps running intact.
        Callback callback = entry.callback;
        callback(dt);
    }
}

void Scheduler::Impl::runTimers(float dt) {
    for (size_t i = 0; i < timers.size(); ++i) {
        Timer& timer = *timers[i];
        if (timer.dead || isPaused(timer.target)) continue;
        runTimer(timer, dt);
    }
}

void Scheduler::Impl::runTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    if (timer.elapsed + INTERVAL_TOLERANCE < timer.due()) return;
    const float sincePrevious = timer.elapsed;
    timer.elapsed = 0;
    ++timer.runs;
    if (timer.finished()) timer.dead = true;
    Callback callback = timer.callback;
    callback(sincePrevious);
}

// Drops dead entries and lets the entries added during the frame join.
void Scheduler::Impl::sweep() {
    auto deadTimer = [](const std::unique_ptr<Timer>& t) { return t->dead; };
    auto deadUpdate = [](const std::unique_ptr<UpdateEntry>& e) { return e->dead; };
    timers.erase(std::remove_if(timers.begin(), timers.end(), deadTimer), timers.end());
    updates.erase(std::remove_if(updates.begin(), updates.end(), deadUpdate), updates.end());
    for (auto& timer : newTimers)
        if (!timer->dead) timers.push_back(std::move(timer));
    newTimers.clear();
    std::vector<std::unique_ptr<UpdateEntry>> joining;
    joining.swap(newUpdates);
    for (auto& entry : joining)
        if (!entry->dead) insertUpdate(std::move(entry));
}

Scheduler::Scheduler() : impl_(new Impl) {}

Scheduler::~Scheduler() {
    delete impl_;
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (paused) impl_->pausedTargets.insert(target);
    if (Timer* existing = impl_->findTimer(key, target)) {
        existing->callback = callback;
        existing->interval = std::max(0.0f, interval);
        existing->repeat = repeat;
        existing->delay = std::max(0.0f, delay);
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->callback = callback;
    timer->target = target;
    timer->key = key;
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.0f, delay);
    (impl_->inFrame ? impl_->newTimers : impl_->timers).push_back(std::move(timer));
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(callback, target, interval, REPEAT_FOREVER, 0, paused, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (Timer* timer = impl_->findTimer(key, target)) timer->dead = true;
    if (!impl_->inFrame) impl_->sweep();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (auto* list : {&impl_->timers, &impl_->newTimers})
        for (auto& timer : *list)
            if (timer->target == target) timer->dead = true;
    // A paused target stays paused: clearing its schedules is not a resume.
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&impl_->timers, &impl_->newTimers})
        for (auto& timer : *list)
            timer->dead = true;
    for (auto* list : {&impl_->updates, &impl_->newUpdates})
        for (auto& entry : *list)
            entry->dead = true;
    impl_->pausedTargets.clear();
    if (!impl_->inFrame) impl_->sweep();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return impl_->findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(const Callback& update, void* target, int priority, bool paused) {
    if (paused) impl_->pausedTargets.insert(target);
    if (UpdateEntry* existing = impl_->findUpdate(target)) {
        if (existing->priority == priority) {
            existing->callback = update;
            return;
        }
        existing->dead = true;
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->callback = update;
    entry->target = target;
    entry->priority = priority;
    if (impl_->inFrame) {
        impl_->newUpdates.push_back(std::move(entry));
        return;
    }
    impl_->sweep();
    impl_->insertUpdate(std::move(entry));
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto* list : {&impl_->updates, &impl_->newUpdates})
        for (auto& entry : *list)
            if (entry->target == target) entry->dead = true;
    if (!impl_->inFrame) impl_->sweep();
}

void Scheduler::pauseTarget(void* target) {
    impl_->pausedTargets.insert(target);
}

void Scheduler::resumeTarget(void* target) {
    impl_->pausedTargets.erase(target);
}

bool Scheduler::isTargetPaused(const void* target) const {
    return impl_->isPaused(target);
}

void Scheduler::setTimeScale(float scale) {
    impl_->timeScale = std::max(0.0f, scale);
}

float Scheduler::getTimeScale() const {
    return impl_->timeScale;
}

void Scheduler::update(float dt) {
    MainThreadQueue::getInstance().drain();
    dt *= impl_->timeScale;
    impl_->inFrame = true;
    impl_->runUpdates(dt);
    impl_->runTimers(dt);
    impl_->inFrame = false;
    impl_->sweep();
}

} // namespace e2d
