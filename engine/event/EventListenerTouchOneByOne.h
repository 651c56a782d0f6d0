// EventListenerTouchOneByOne: touches delivered one finger at a time.
//
// onTouchBegan decides: returning true claims the finger, and the claimer
// alone hears its moved, ended and cancelled phases. A swallowing claimer
// also hides the finger from every listener after it.
#pragma once

#include <functional>
#include <vector>

#include "engine/event/EventListener.h"

namespace e2d {

class Event;
class Touch;

class EventListenerTouchOneByOne : public EventListener {
public:
    static const std::string LISTENER_ID;

    using BeganCallback = std::function<bool(Touch*, Event*)>;
    using TouchCallback = std::function<void(Touch*, Event*)>;

    [[nodiscard]] static EventListenerTouchOneByOne* create();

    BeganCallback onTouchBegan;
    TouchCallback onTouchMoved;
    TouchCallback onTouchEnded;
    TouchCallback onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

    bool checkAvailable() const override;
    // Callbacks and swallowing, without the claimed fingers.
    EventListenerTouchOneByOne* clone() const override;

    // ---- fingers claimed by this listener (kept by the dispatcher) ---------
    bool hasClaimed(int touchId) const;
    void claim(int touchId);
    void releaseClaim(int touchId);
    void releaseAllClaims() { claimedTouchIds_.clear(); }

protected:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE, LISTENER_ID) {}

private:
    bool swallowTouches_ = false;
    std::vector<int> claimedTouchIds_;
};

} // namespace e2d
