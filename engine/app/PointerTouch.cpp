// PointerTouch: mouse and fingers to one touch in design points.
#include "engine/app/PointerTouch.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"
#include "engine/event/TouchFilter.h"

namespace e2d {

PointerTouch::~PointerTouch() {
    safeRelease(touch_);
}

// WindowLoop passes an event on to its lifecycle, keyboard and gamepad handling only when this
// returns false, so an ignored second finger ends here too.
bool PointerTouch::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        handleMouse(event);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(event);
        return true;
    default:
        return false;
    }
}

void PointerTouch::handleMouse(const SDL_Event& event) {
    // SDL mirrors a touch screen's fingers as mouse events; the finger is already the touch.
    const bool fromTouch = event.type == SDL_MOUSEMOTION ? event.motion.which == SDL_TOUCH_MOUSEID
                                                         : event.button.which == SDL_TOUCH_MOUSEID;
    if (fromTouch) return;
    // A left press is taken when nobody or the mouse itself owns the touch; a finger that is down
    // shuts it out.
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT &&
        owner_ != Owner::FINGER) {
        // Ownership is claimed before dispatch, because dispatch sets it back to NONE when it
        // refuses the press.
        owner_ = Owner::MOUSE;
        dispatch(EventTouch::EventCode::BEGAN, Vec2(event.button.x, event.button.y));
    } else if (owner_ != Owner::MOUSE) {
        return;
    } else if (event.type == SDL_MOUSEMOTION && (event.motion.state & SDL_BUTTON_LMASK)) {
        // Motion counts as a drag only while the left button is held.
        dispatch(EventTouch::EventCode::MOVED, Vec2(event.motion.x, event.motion.y));
    } else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT) {
        dispatch(EventTouch::EventCode::ENDED, Vec2(event.button.x, event.button.y));
    }
}

void PointerTouch::handleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    const Vec2 pixel = fingerPixel(finger.x, finger.y);
    if (event.type == SDL_FINGERDOWN) {
        // Any current owner, mouse or finger, keeps a new finger out until its own touch ends.
        if (owner_ != Owner::NONE) return;
        owner_ = Owner::FINGER;
        fingerDevice_ = finger.touchId;
        finger_ = finger.fingerId;
        dispatch(EventTouch::EventCode::BEGAN, pixel);
        return;
    }
    // Both ids must match, so another finger, or one on another device, cannot move or end this
    // touch.
    if (owner_ != Owner::FINGER || finger.touchId != fingerDevice_ || finger.fingerId != finger_) return;
    dispatch(event.type == SDL_FINGERUP ? EventTouch::EventCode::ENDED : EventTouch::EventCode::MOVED, pixel);
}

Vec2 PointerTouch::fingerPixel(float x, float y) {
    const View* view = Director::getInstance()->getView();
    if (!view) return Vec2(x, y);
    const Size frame = view->getFrameSize();
    // On a 480 x 800 frame, the fraction (0.5, 0.25) becomes pixel (240, 200).
    return Vec2(x * frame.width, y * frame.height);
}

Vec2 PointerTouch::toDesign(const Vec2& pixel) {
    return Director::getInstance()->getView()->convertWindowToDesign(pixel);
}

// The touch lives from began to ended; a refused began leaves no owner behind.
void PointerTouch::dispatch(EventTouch::EventCode code, const Vec2& pixel) {
    Director* director = Director::getInstance();
    const bool began = code == EventTouch::EventCode::BEGAN;
    const bool ending = code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;
    if (!director->getView()) {
        if (began) owner_ = Owner::NONE;
        return;
    }
    // A press on a letterbox bar is no touch; a pointer already down that
    // slides onto a bar stays at the design area's edge.
    if (began && !director->getView()->getMapping().covers(pixel)) {
        owner_ = Owner::NONE;
        return;
    }
    Vec2 point = toDesign(pixel);
    if (!began) {
        const Size design = director->getView()->getDesignResolutionSize();
        // With a 480 x 800 design on a 960 x 800 frame the scale is 1 and each side bar is 240
        // pixels wide, so a drag to pixel x 100 gives design x -140, held at 0. A press there was
        // already refused above.
        point = Vec2(std::clamp(point.x, 0.0f, design.width), std::clamp(point.y, 0.0f, design.height));
    }
    // The filter runs before setTouchInfo, so for a move or an end touch_ still carries the last
    // admitted location; a press has no earlier touch to pass. A refused move changes neither the
    // touch nor its owner.
    if (!TouchFilter::admit(code, point, began ? nullptr : touch_, director->getWinSize())) {
        if (began) owner_ = Owner::NONE;
        return;
    }
    if (began) {
        safeRelease(touch_);
        touch_ = new Touch();
    }
    touch_->setTouchInfo(0, point.x, point.y);
    EventTouch event(code, {touch_});
    director->getEventDispatcher()->dispatchEvent(&event);
    // The touch is released only after the dispatch, since listeners of the ended event still read
    // it. Clearing the owner lets the next pointer start a touch.
    if (ending) {
        safeRelease(touch_);
        owner_ = Owner::NONE;
    }
}

} // namespace e2d
