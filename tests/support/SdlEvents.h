// SdlEvents: synthetic SDL events for tests, sent the way a phone's come in:
// pushed onto SDL's own queue, then polled and handed to the code under test.
//
// Engine and SDL types only: compiled into the engine's tests and the game's.
#pragma once

#include <SDL2/SDL.h>

#include <vector>

namespace e2d::test {

inline SDL_Event fingerEvent(Uint32 type, float x, float y, SDL_FingerID finger = 1, SDL_TouchID device = 7) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.pressure = 1;
    return event;
}

// A left-button press or release, or a motion with the left button held, at
// window pixel (x, y) from mouse `which`.
inline SDL_Event mouseEvent(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.which = which;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.which = which;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

inline SDL_Event appEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

// Pushes every event, then polls the queue dry into `handle`; returns how
// many came back out. SDL's event subsystem is started on first use.
template <typename Handle> int sendThroughQueue(const std::vector<SDL_Event>& events, Handle handle) {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) SDL_InitSubSystem(SDL_INIT_EVENTS);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (SDL_Event event : events)
        SDL_PushEvent(&event);
    int polled = 0;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handle(event);
        ++polled;
    }
    return polled;
}

} // namespace e2d::test
