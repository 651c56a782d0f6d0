// PointerTouch: the one touch the window's pointers make, the left mouse
// button or a finger on a touch screen, turned into the engine's touch events.
//
// The game is steered by one finger, so one pointer owns the touch from its
// press to its release and every other pointer is ignored meanwhile: a second
// finger, or the mouse while a finger is down. The first finger to come down
// is the one that steers. Mouse events SDL makes up from touches are dropped,
// the finger itself already counts. Locations go from window pixels to design
// points through toDesign, the one place that knows how the design area sits
// in the window (letterboxed, View), for the mouse and the fingers alike. A
// press on a bar beside the design area is no touch; a pointer that slides
// onto a bar is held at the design area's edge.
//
// Depends on SDL2's event types, the director's view and event dispatcher.
#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/event/EventTouch.h"

union SDL_Event;

namespace e2d {

class Touch;

class PointerTouch {
public:
    PointerTouch() = default;
    ~PointerTouch();
    PointerTouch(const PointerTouch&) = delete;
    PointerTouch& operator=(const PointerTouch&) = delete;

    // True when the event was a mouse button, mouse motion or finger event
    // (whether or not it became a touch).
    bool handle(const SDL_Event& event);
    // True while a pointer holds the touch.
    bool isDown() const { return touch_ != nullptr; }

    // A window pixel (origin top-left, y down) as a design point.
    static Vec2 toDesign(const Vec2& pixel);

private:
    enum class Owner { NONE, MOUSE, FINGER };

    void handleMouse(const SDL_Event& event);
    void handleFinger(const SDL_Event& event);
    // A finger's location is a fraction of the window; this is it in window pixels.
    static Vec2 fingerPixel(float x, float y);
    void dispatch(EventTouch::EventCode code, const Vec2& pixel);

    Touch* touch_ = nullptr;
    Owner owner_ = Owner::NONE;
    int64_t fingerDevice_ = 0;
    int64_t finger_ = 0;
};

} // namespace e2d
