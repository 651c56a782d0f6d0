// The push of held keys and the stick: one length at most, and the stick's
// menu arrows never counted as keys.
#include "game/KeySteering.h"

#include <gtest/gtest.h>

#include "engine/event/GamepadState.h"

namespace kt_game_skyrift {
namespace {

using Key = e2d::EventKeyboard::KeyCode;
using Source = e2d::EventKeyboard::Source;

TEST(KeySteering, HeldKeysAndTheStickMakeOnePush) {
    // Two keys at right angles add up to (1, 1), which is 1.414 long; cut to length one, each part
    // is 0.7071.
    const float d = 1 / std::sqrt(2.0f);
    const struct {
        const char* name;
        std::vector<Key> keys;
        // Raw y grows downwards while the push grows upwards, so the sign turns over. The size
        // changes as well: a raw tilt of 0.625 comes out as a push of 0.5.
        e2d::Vec2 rawStick; // x, y down
        e2d::Vec2 push;
    } cases[] = {
        {"nothing", {}, {0, 0}, {0, 0}},
        {"right", {Key::KEY_RIGHT_ARROW}, {0, 0}, {1, 0}},
        {"W and D", {Key::KEY_W, Key::KEY_D}, {0, 0}, {d, d}},
        {"opposites", {Key::KEY_UP_ARROW, Key::KEY_S}, {0, 0}, {0, 0}},
        {"stick half up", {}, {0, -0.625f}, {0, 0.5f}},
        {"stick and key add up, to one at most", {Key::KEY_RIGHT_ARROW}, {1, 0}, {1, 0}},
        {"key against the stick", {Key::KEY_LEFT_ARROW}, {0.625f, 0}, {-0.5f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so no key stays held from the case before. The stick's state
        // is static and outlives it, which is why every case sets the stick, even to zero.
        KeySteering steering;
        for (Key key : c.keys)
            EXPECT_TRUE(steering.keyPressed(key, Source::KEYBOARD));
        e2d::GamepadState::setLeftStickFromAxes(c.rawStick.x, c.rawStick.y);
        EXPECT_TRUE(steering.push().fuzzyEquals(c.push, 1e-4f));
        EXPECT_LE(steering.push().length(), 1 + 1e-5f);
        EXPECT_TRUE(steering.travel(0.5f).fuzzyEquals(c.push * (KeySteering::TOP_SPEED / 2), 1e-3f));
    }
    // The last case leaves the stick tilted, and the next test expects a push of exactly zero.
    e2d::GamepadState::reset();
}

TEST(KeySteering, KeysCountUntilReleasedAndTheSticksArrowsNever) {
    KeySteering steering;
    EXPECT_FALSE(steering.keyPressed(Key::KEY_ENTER, Source::KEYBOARD)) << "not a steering key";
    // The arrow is accepted as a steering key, yet adds nothing to the push.
    EXPECT_TRUE(steering.keyPressed(Key::KEY_RIGHT_ARROW, Source::GAMEPAD_STICK));
    EXPECT_EQ(steering.push(), e2d::Vec2::ZERO) << "the stick is read as a tilt, not as its arrows";
    // Two keys now hold the same side. They push no harder than one, and letting go of one must
    // not end the push.
    steering.keyPressed(Key::KEY_RIGHT_ARROW, Source::KEYBOARD);
    steering.keyPressed(Key::KEY_D, Source::KEYBOARD);
    steering.keyReleased(Key::KEY_RIGHT_ARROW, Source::KEYBOARD);
    EXPECT_EQ(steering.push(), e2d::Vec2(1, 0)) << "D still holds right";
    steering.keyReleased(Key::KEY_D, Source::KEYBOARD);
    // Were this to take a count below zero, right would weigh less than left and the push would
    // not be zero.
    steering.keyReleased(Key::KEY_D,
                         Source::KEYBOARD); // a release with no press (it went down under a popup)
    EXPECT_EQ(steering.push(), e2d::Vec2::ZERO);
    // The same kind of arrow code as the stick sends; the source alone decides that this one
    // counts.
    steering.keyPressed(Key::KEY_DOWN_ARROW, Source::GAMEPAD_BUTTON);
    EXPECT_EQ(steering.push(), e2d::Vec2(0, -1)) << "the d-pad steers";
    steering.releaseAll();
    EXPECT_EQ(steering.push(), e2d::Vec2::ZERO);
    EXPECT_TRUE(KeySteering::isLiftKey(Key::KEY_SPACE));
    EXPECT_FALSE(KeySteering::isLiftKey(Key::KEY_BACK));
}

} // namespace
} // namespace kt_game_skyrift
