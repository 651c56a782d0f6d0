// A level played without a finger: keys (as SDL delivers them) and a gamepad
// (SDL's virtual joystick through the game controller API). The keys steer
// at the finger's top speed, a lift key drops into slow mode and then presses
// the pause button, the focus keys work the pause popup, the back key
// pauses, and a level is won with each.
#include <SDL2/SDL.h>

#include "GameScenario.h"
#include "app/AppDelegate.h"
#include "data/AppConst.h"
#include "engine/app/AppLifecycle.h"
#include "engine/app/GamepadInput.h"
#include "engine/app/KeyboardInput.h"
#include "engine/audio/AudioEngine.h"
#include "engine/event/GamepadState.h"
#include "game/KeySteering.h"
#include "game/PausePopup.h"
#include "ui/kit/ButtonFocus.h"
#include "ui/kit/TopmostPopup.h"

namespace scenario {
namespace {

constexpr float STEP = KeySteering::TOP_SPEED / 60; // points per frame flat out

class KeysAndGamepad : public GameScenario {
protected:
    static void key(SDL_Keycode code, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = code;
        ASSERT_TRUE(e2d::KeyboardInput::handle(event));
    }
    static void tap(SDL_Keycode code) {
        key(code, true);
        key(code, false);
    }
    // Holds the keys for `frames` frames, then lets them go.
    void hold(std::initializer_list<SDL_Keycode> codes, int frames) {
        for (SDL_Keycode code : codes)
            key(code, true);
        app->advance(frames);
        for (SDL_Keycode code : codes)
            key(code, false);
    }
    bool slowMode() const { return layer().dimLayer->isVisible(); }
    PausePopup* pausePopup() const { return dynamic_cast<PausePopup*>(topmostPopup(layer())); }
    // The craft's x follows the boss's: the simplest way to keep the guns on it.
    static int towardsBoss() {
        const float dx = boss().getPositionX() - craft().getPositionX();
        return dx > STEP ? 1 : dx < -STEP ? -1 : 0;
    }
};

TEST_F(KeysAndGamepad, KeysSteerAtTheFingersTopSpeedInEveryDirection) {
    open(level(1, 1));
    const struct {
        const char* name;
        std::initializer_list<SDL_Keycode> keys;
        e2d::Vec2 perFrame;
    } cases[] = {
        {"right arrow", {SDLK_RIGHT}, {STEP, 0}},
        {"left arrow", {SDLK_LEFT}, {-STEP, 0}},
        {"up arrow", {SDLK_UP}, {0, STEP}},
        {"down arrow", {SDLK_DOWN}, {0, -STEP}},
        {"D", {SDLK_d}, {STEP, 0}},
        {"A", {SDLK_a}, {-STEP, 0}},
        {"W", {SDLK_w}, {0, STEP}},
        {"S", {SDLK_s}, {0, -STEP}},
        {"up and left: no faster on a diagonal",
         {SDLK_UP, SDLK_LEFT},
         {-STEP / std::sqrt(2.0f), STEP / std::sqrt(2.0f)}},
        {"left and right cancel", {SDLK_LEFT, SDLK_RIGHT}, {0, 0}},
        {"an arrow and its letter are one push", {SDLK_RIGHT, SDLK_d}, {STEP, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        craft().setPosition(240, 300);
        hold(c.keys, 10);
        const e2d::Vec2 moved = craft().getPosition() - e2d::Vec2(240, 300);
        EXPECT_NEAR(moved.x, c.perFrame.x * 10, 1e-3f);
        EXPECT_NEAR(moved.y, c.perFrame.y * 10, 1e-3f);
        app->advance(1);
        EXPECT_EQ(craft().getPosition(), e2d::Vec2(240, 300) + moved) << "let go, the craft stands";
    }
    // Held against an edge, the craft's picture stops at it, as with a finger.
    hold({SDLK_LEFT}, 120);
    EXPECT_NEAR(craft().getPositionX(), craft().getContentSize().width / 2, 1e-3f);
    EXPECT_FALSE(slowMode()) << "a key let go is a finger resting, not lifted";
}

TEST_F(KeysAndGamepad, ALiftKeyDropsIntoSlowModeThenPressesPause) {
    open(level(1, 1));
    tap(SDLK_SPACE);
    EXPECT_TRUE(slowMode()) << "lifted during the boss's entry, as a finger can be";
    hold({SDLK_RIGHT}, 1);
    EXPECT_FALSE(slowMode()) << "the next push sets the finger down again";
    ASSERT_TRUE(runUntil(3 * FRAMES_PER_SECOND, [&] { return manager().state == STATE_PLAYING; }));
    EXPECT_EQ(layer().updateInterval, layer().normalInterval);

    tap(SDLK_RETURN);
    ASSERT_TRUE(slowMode());
    EXPECT_EQ(layer().updateInterval, layer().slowInterval);
    tap(SDLK_RETURN);
    ASSERT_NE(pausePopup(), nullptr) << "in slow mode the lift key presses the pause button";
    EXPECT_EQ(manager().state, STATE_PAUSED);
    // Over the popup the keys move the focus: Resume first, down to Exit, back up to Resume.
    tap(SDLK_DOWN);
    EXPECT_EQ(layer().getFocus().focused(), pausePopup()->getResumeButton());
    tap(SDLK_s);
    EXPECT_EQ(layer().getFocus().focused(), pausePopup()->getExitButton());
    tap(SDLK_UP);
    EXPECT_EQ(layer().getFocus().focused(), pausePopup()->getResumeButton());
    tap(SDLK_RETURN);
    EXPECT_EQ(pausePopup(), nullptr);
    EXPECT_EQ(manager().state, STATE_PLAYING);

    tap(SDLK_ESCAPE);
    ASSERT_NE(pausePopup(), nullptr) << "Escape is the back key: it pauses";
    tap(SDLK_ESCAPE);
    EXPECT_NE(pausePopup(), nullptr) << "and over the pause popup does nothing";
}

// The window losing its focus is the phone's trip to the background: the
// window loop calls the lifecycle's enterBackground, as done here. A level
// played with the keys pauses under its popup with its music, and a key held
// at that moment is let go; back in front, Enter resumes.
TEST_F(KeysAndGamepad, LosingTheFocusPausesAKeyboardLevelAndItsMusic) {
    AppDelegate game;
    e2d::AppLifecycle lifecycle{game};
    AppConst::hasMusic = true;
    e2d::AudioEngine& audio = e2d::AudioEngine::getInstance();
    open(level(1, 1));
    hold({SDLK_UP}, 1);
    ASSERT_TRUE(runUntil(3 * FRAMES_PER_SECOND, [&] { return manager().state == STATE_PLAYING; }));
    ASSERT_TRUE(audio.isBackgroundMusicPlaying());
    key(SDLK_RIGHT, true);
    app->advance(1);

    lifecycle.enterBackground();
    EXPECT_EQ(manager().state, STATE_PAUSED);
    EXPECT_NE(pausePopup(), nullptr);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    lifecycle.enterForeground();
    app->advance(1);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "the music waits with the paused level";

    tap(SDLK_RETURN);
    EXPECT_EQ(manager().state, STATE_PLAYING);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    const e2d::Vec2 at = craft().getPosition();
    app->advance(5);
    EXPECT_EQ(craft().getPosition(), at) << "the key held into the pause was let go";
    key(SDLK_RIGHT, false);
    audio.stopBackgroundMusic();
}

TEST_F(KeysAndGamepad, ALevelWonWithTheKeyboardAlone) {
    open(level(1, 1));
    int held = 0; // -1 left, 1 right
    auto steer = [&](int want) {
        if (want == held) return;
        if (held != 0) key(held > 0 ? SDLK_RIGHT : SDLK_LEFT, false);
        if (want != 0) key(want > 0 ? SDLK_RIGHT : SDLK_LEFT, true);
        held = want;
    };
    hold({SDLK_UP}, 5); // the finger down, no touch ever
    const bool ended = runUntil(180 * FRAMES_PER_SECOND, [&] {
        if (manager().state == STATE_PLAYING) steer(towardsBoss());
        return manager().state == STATE_ENDED;
    });
    ASSERT_TRUE(ended);
    EXPECT_TRUE(manager().isWin);
    EXPECT_FALSE(slowMode());
}

// The virtual pad steers with its stick, pauses with B, resumes with A, and wins.
TEST_F(KeysAndGamepad, ALevelWonWithAVirtualGamepad) {
    e2d::GamepadInput pads;
    ASSERT_TRUE(pads.start());
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr);
    auto pump = [&] {
        SDL_GameControllerUpdate();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            pads.handle(event);
    };
    auto button = [&](SDL_GameControllerButton which) {
        SDL_JoystickSetVirtualButton(stick, which, 1);
        pump();
        SDL_JoystickSetVirtualButton(stick, which, 0);
        pump();
    };
    auto tilt = [&](float x) {
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x * 32767));
        pump();
    };
    pump();
    ASSERT_EQ(pads.connectedCount(), 1);
    open(level(1, 1));

    // Half a tilt is half the top speed (past the dead zone, rescaled).
    craft().setPosition(240, 300);
    tilt(0.625f);
    app->advance(10);
    tilt(0);
    EXPECT_NEAR(craft().getPositionX(), 240 + STEP / 2 * 10, 0.05f);

    ASSERT_TRUE(runUntil(3 * FRAMES_PER_SECOND, [&] { return manager().state == STATE_PLAYING; }));
    button(SDL_CONTROLLER_BUTTON_B);
    ASSERT_NE(pausePopup(), nullptr) << "B is the back key";
    button(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(pausePopup(), nullptr) << "A presses the first button, Resume";
    EXPECT_EQ(manager().state, STATE_PLAYING);

    const bool ended = runUntil(180 * FRAMES_PER_SECOND, [&] {
        if (manager().state == STATE_PLAYING) tilt(static_cast<float>(towardsBoss()));
        return manager().state == STATE_ENDED;
    });
    tilt(0);
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
    pump();
    ASSERT_TRUE(ended);
    EXPECT_TRUE(manager().isWin);
}

} // namespace
} // namespace scenario
