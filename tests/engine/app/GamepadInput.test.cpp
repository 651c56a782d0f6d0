// A gamepad through SDL's game controller API, played by SDL's virtual
// joystick: it is opened as it appears, its buttons arrive as keys, its left
// stick as a tilt (with the dead zone taken out) and, pushed far, as menu
// arrows; it is let go when it goes.
#include "engine/app/GamepadInput.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <utility>
#include <vector>

#include "engine/app/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/GamepadState.h"
#include "support/HeadlessApp.h"

namespace e2d {
namespace {

using Key = EventKeyboard::KeyCode;
using Source = EventKeyboard::Source;

// One key event as the listener heard it. Equality covers key, direction and source, so a whole
// sequence can be matched in order with one EXPECT_EQ.
struct Heard {
    Key key;
    bool pressed;
    Source source;
    bool operator==(const Heard& o) const {
        return key == o.key && pressed == o.pressed && source == o.source;
    }
};

// Each test sets raw state on the virtual pad and pumps: SDL turns the change into events,
// input.handle takes them, and whatever keys come out reach the listener and land in heard. Stick
// tilt skips that road and is read from GamepadState.
class GamepadInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<test::HeadlessApp>();
        auto* listener = EventListenerKeyboard::create();
        listener->onKeyPressed = [this](Key key, Event* e) { heard.push_back({key, true, sourceOf(e)}); };
        listener->onKeyReleased = [this](Key key, Event* e) { heard.push_back({key, false, sourceOf(e)}); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
        ASSERT_TRUE(input.start());
        // One raw axis or button for each the controller API names, so SDL_CONTROLLER_* values can
        // serve as raw indices below. No hats are needed, as the D-pad is a set of buttons here.
        deviceIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(deviceIndex, 0) << SDL_GetError();
        // Input learns of the pad only from a polled event, so connectedCount() would still be 0
        // without this.
        pump();
        ASSERT_EQ(input.connectedCount(), 1) << "the virtual pad is a game controller";
        // The test's own handle, needed to set virtual state. SDL counts opens of a device, so
        // this one needs its own close.
        stick = SDL_JoystickOpen(deviceIndex);
        ASSERT_NE(stick, nullptr);
    }
    void TearDown() override {
        // Null when a test has already closed it or SetUp stopped before opening it.
        if (stick) SDL_JoystickClose(stick);
        SDL_JoystickDetachVirtual(deviceIndex);
        pump();
    }
    static Source sourceOf(Event* e) { return static_cast<EventKeyboard*>(e)->getSource(); }
    // Updates the controllers first, so freshly set virtual state becomes events, then drains the
    // queue completely and leaves nothing for the next step.
    void pump() {
        SDL_GameControllerUpdate();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            input.handle(event);
    }
    void button(SDL_GameControllerButton which, bool down) {
        SDL_JoystickSetVirtualButton(stick, which, down ? 1 : 0);
        pump();
    }
    // Takes the pad's own directions, y positive downwards. The range is -1 to 1, which scales to
    // -32767 to 32767 and so fits a Sint16.
    void axes(float x, float y) {
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x * 32767));
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y * 32767));
        pump();
    }

    // Declared before input, so it is destroyed after it.
    std::unique_ptr<test::HeadlessApp> app;
    GamepadInput input;
    int deviceIndex = -1;
    SDL_Joystick* stick = nullptr;
    std::vector<Heard> heard;
};

TEST_F(GamepadInputTest, ButtonsArriveAsTheKeysTheyStandFor) {
    // B and BACK both give KEY_BACK, so the mapping can't be turned round to find the button.
    const std::pair<SDL_GameControllerButton, Key> table[] = {
        {SDL_CONTROLLER_BUTTON_A, Key::KEY_ENTER},
        {SDL_CONTROLLER_BUTTON_B, Key::KEY_BACK},
        {SDL_CONTROLLER_BUTTON_BACK, Key::KEY_BACK},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::KEY_UP_ARROW},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::KEY_DOWN_ARROW},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::KEY_LEFT_ARROW},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::KEY_RIGHT_ARROW}};
    for (const auto& [which, key] : table) {
        SCOPED_TRACE(static_cast<int>(which));
        heard.clear();
        button(which, true);
        button(which, false);
        // The full vector is compared, so a doubled event or a wrong source fails as surely as a
        // missing one.
        EXPECT_EQ(heard, (std::vector<Heard>{{key, true, Source::GAMEPAD_BUTTON},
                                             {key, false, Source::GAMEPAD_BUTTON}}));
    }
    heard.clear();
    button(SDL_CONTROLLER_BUTTON_Y, true);
    button(SDL_CONTROLLER_BUTTON_Y, false);
    EXPECT_TRUE(heard.empty()) << "a button the game has no use for says nothing";
}

TEST_F(GamepadInputTest, TheLeftStickTiltsAndPushedFarIsAnArrow) {
    // Both sizes are below 0.25, where the tilt begins.
    axes(0.1f, -0.2f);
    EXPECT_EQ(GamepadState::leftStick(), Vec2::ZERO) << "inside the dead zone";
    EXPECT_TRUE(heard.empty());
    axes(1.0f, 0);
    EXPECT_NEAR(GamepadState::leftStick().x, 1.0f, 1e-3f);
    axes(0.4f, -1.0f); // up is negative on the pad, positive in design points
    // The rest of the range is stretched to start from zero: (0.4 - 0.25) / 0.75 = 0.2. The
    // tolerance covers the rounding to Sint16.
    EXPECT_NEAR(GamepadState::leftStick().x, 0.2f, 1e-3f);
    EXPECT_NEAR(GamepadState::leftStick().y, 1.0f, 1e-3f);
    // Right held from the push to 1.0 until 0.4 is still above the let-go third.
    EXPECT_EQ(heard, (std::vector<Heard>{{Key::KEY_RIGHT_ARROW, true, Source::GAMEPAD_STICK},
                                         {Key::KEY_UP_ARROW, true, Source::GAMEPAD_STICK}}));
    heard.clear();
    // Centring the stick lifts both held arrows in one pump, the horizontal one first.
    axes(0, 0);
    EXPECT_EQ(GamepadState::leftStick(), Vec2::ZERO);
    EXPECT_EQ(heard, (std::vector<Heard>{{Key::KEY_RIGHT_ARROW, false, Source::GAMEPAD_STICK},
                                         {Key::KEY_UP_ARROW, false, Source::GAMEPAD_STICK}}));
}

TEST_F(GamepadInputTest, APadThatGoesIsLetGoAndItsStickRests) {
    axes(1.0f, 0);
    ASSERT_NE(GamepadState::leftStick(), Vec2::ZERO);
    SDL_JoystickClose(stick);
    // Keeps TearDown from closing the handle a second time.
    stick = nullptr;
    SDL_JoystickDetachVirtual(deviceIndex);
    pump();
    EXPECT_EQ(input.connectedCount(), 0);
    EXPECT_EQ(GamepadState::leftStick(), Vec2::ZERO);
}

// Each axis is treated alone: up to the dead zone gives 0, the rest is rescaled, so 0.625 becomes
// (0.625 - 0.25) / 0.75 = 0.5. Values beyond 1 are clamped, NaN counts as 0, and y changes sign,
// which is why (2, -7) ends as (1, 1).
TEST(GamepadState, TheDeadZoneIsTakenOutAndTheRestRescaled) {
    const struct {
        float x, yDown;
        Vec2 stick;
    } cases[] = {{0, 0, {0, 0}},         {0.24f, -0.24f, {0, 0}}, {1, 1, {1, -1}},          {-1, 0, {-1, 0}},
                 {0.625f, 0, {0.5f, 0}}, {2, -7, {1, 1}},         {NAN, 0.625f, {0, -0.5f}}};
    for (const auto& c : cases) {
        GamepadState::setLeftStickFromAxes(c.x, c.yDown);
        EXPECT_TRUE(GamepadState::leftStick().fuzzyEquals(c.stick, 1e-4f)) << c.x << " " << c.yDown;
    }
    // The stick is held in static state, which would otherwise carry the last case into later
    // tests.
    GamepadState::reset();
}

} // namespace
} // namespace e2d
