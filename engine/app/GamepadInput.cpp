// GamepadInput: opening pads, their buttons and the left stick.
#include "engine/app/GamepadInput.h"

#include <SDL2/SDL.h>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/GamepadState.h"

namespace e2d {

namespace {

using Key = EventKeyboard::KeyCode;
using Source = EventKeyboard::Source;

// SDL controller events come in through handle(), which opens and closes pads and turns buttons
// and left-stick motion into key events for the director's dispatcher. Pads are stored by SDL
// instance id, and input from an id that is not stored is swallowed without effect. Stick motion
// takes two routes: the axes go to GamepadState, and their raw travel drives four arrow states
// that send an event only when they change.
constexpr float AXIS_FULL = 32767.0f;
// The gap between the two limits is a dead band: at 0.4 a held arrow stays held and a released one
// stays released.
constexpr float STICK_ARROW_ON = 0.5f;
constexpr float STICK_ARROW_OFF = 0.33f;

Key keyForButton(int sdlButton) {
    switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A:
        return Key::KEY_ENTER;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
        return Key::KEY_BACK;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return Key::KEY_LEFT_ARROW;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return Key::KEY_RIGHT_ARROW;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return Key::KEY_UP_ARROW;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return Key::KEY_DOWN_ARROW;
    default:
        return Key::KEY_NONE;
    }
}

} // namespace

GamepadInput::~GamepadInput() {
    // Pads are closed while the subsystem is still up. It is then shut down only if start()
    // succeeded, since SDL counts each start and expects one matching quit.
    for (auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad);
    pads_.clear();
    GamepadState::reset();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GamepadInput::start() {
    if (started_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        logTagged("gamepad", "no gamepad support: %s", SDL_GetError());
        return false;
    }
    started_ = true;
    return true;
}

bool GamepadInput::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // For an added device SDL puts a device index in this field, while the removed, button and
        // axis events carry an instance id. Mixing up the two would look up the wrong pad.
        added(event.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        removed(event.cdevice.which);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (pads_.count(event.cbutton.which))
            button(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    case SDL_CONTROLLERAXISMOTION: {
        auto found = pads_.find(event.caxis.which);
        if (found != pads_.end() &&
            (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY))
            stickMoved(found->second);
        return true;
    }
    default:
        return false;
    }
}

void GamepadInput::added(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        logTagged("gamepad", "cannot open gamepad %d: %s", deviceIndex, SDL_GetError());
        return;
    }
    // Device indices shift as pads come and go, so the map uses the instance id, which stays with
    // the pad while it is connected.
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads_.count(id)) {
        // Opened already (a device reported twice): SDL counts the opens.
        SDL_GameControllerClose(pad);
        return;
    }
    pads_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    logTagged("gamepad", "gamepad connected: %s", name ? name : "(no name)");
}

void GamepadInput::removed(int instanceId) {
    auto found = pads_.find(instanceId);
    if (found == pads_.end()) return;
    SDL_GameControllerClose(found->second);
    pads_.erase(found);
    GamepadState::reset();
    logTagged("gamepad", "gamepad disconnected");
}

void GamepadInput::button(int sdlButton, bool pressed) {
    const Key key = keyForButton(sdlButton);
    if (key != Key::KEY_NONE) dispatch(key, pressed, Source::GAMEPAD_BUTTON);
}

void GamepadInput::stickMoved(SDL_GameController* pad) {
    // Both axes are read afresh although the event reports only one, so the stick position is
    // always a complete pair.
    const float x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX) / AXIS_FULL;
    const float y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY) / AXIS_FULL;
    GamepadState::setLeftStickFromAxes(x, y);
    // Raw travel decides the menu arrows: the same push always means the same arrow.
    const float push[4] = {-x, x, -y, y};
    static constexpr Key arrows[4] = {Key::KEY_LEFT_ARROW, Key::KEY_RIGHT_ARROW, Key::KEY_UP_ARROW,
                                      Key::KEY_DOWN_ARROW};
    for (int i = 0; i < 4; ++i) {
        // An x going 0.6, 0.4, 0.3 presses right at 0.6, changes nothing at 0.4 and releases it at
        // 0.3.
        const bool held = stickArrows_[i] ? push[i] > STICK_ARROW_OFF : push[i] > STICK_ARROW_ON;
        if (held == stickArrows_[i]) continue;
        stickArrows_[i] = held;
        dispatch(arrows[i], held, Source::GAMEPAD_STICK);
    }
}

void GamepadInput::dispatch(Key key, bool pressed, Source source) {
    // The event lives on the stack, so a listener must not keep a pointer to it after the
    // dispatch.
    EventKeyboard event(key, pressed, source);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

} // namespace e2d
