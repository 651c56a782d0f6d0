// GamepadInput: gamepads through SDL's game controller API.
//
// Every connected gamepad is opened as it appears and closed as it goes.
// Its buttons become the engine's key events (EventKeyboard, source
// GAMEPAD_BUTTON): A is Enter, B and Back are the device back key, the d-pad
// is the arrows. The left stick is kept in GamepadState for steering, and a
// push past half its travel is also an arrow key (source GAMEPAD_STICK) for
// moving through menus; it is let go below a third, so a shaky thumb does
// not flicker between the two.
//
// Depends on SDL's game controller API, the engine's dispatcher and GamepadState.
#pragma once

#include <array>
#include <map>

#include "engine/event/EventKeyboard.h"

union SDL_Event;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

namespace e2d {

class GamepadInput {
public:
    GamepadInput() = default;
    ~GamepadInput();
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    // Starts SDL's controller subsystem; false (and a log line) if it cannot,
    // and the game goes on with mouse and keyboard.
    bool start();
    // Handles a controller event; true when it was one.
    bool handle(const SDL_Event& event);
    int connectedCount() const { return static_cast<int>(pads_.size()); }

private:
    void added(int deviceIndex);
    void removed(int instanceId);
    void button(int sdlButton, bool pressed);
    void stickMoved(SDL_GameController* pad);
    void dispatch(EventKeyboard::KeyCode key, bool pressed, EventKeyboard::Source source);

    bool started_ = false;
    std::map<int, SDL_GameController*> pads_;
    // Left, right, up, down: whether the stick holds that arrow now.
    std::array<bool, 4> stickArrows_{};
};

} // namespace e2d
