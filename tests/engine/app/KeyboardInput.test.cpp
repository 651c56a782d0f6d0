// SDL keys as the engine's keys: the table, and which repeats of a held key
// count as further presses.
#include "engine/app/KeyboardInput.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "engine/app/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "support/HeadlessApp.h"

namespace e2d {
namespace {

using Key = EventKeyboard::KeyCode;

// Several SDL keys may share one engine key, as Escape, Backspace and the Android back key do.
// Keys outside the table give KEY_NONE, and so does a modifier key by itself.
TEST(KeyboardInput, TranslatesTheKeysTheGameKnows) {
    const struct {
        SDL_Keycode sdl;
        Key key;
    } table[] = {{SDLK_ESCAPE, Key::KEY_BACK},
                 {SDLK_BACKSPACE, Key::KEY_BACK},
                 {SDLK_AC_BACK, Key::KEY_BACK},
                 {SDLK_RETURN, Key::KEY_ENTER},
                 {SDLK_KP_ENTER, Key::KEY_ENTER},
                 {SDLK_SPACE, Key::KEY_SPACE},
                 {SDLK_LEFT, Key::KEY_LEFT_ARROW},
                 {SDLK_RIGHT, Key::KEY_RIGHT_ARROW},
                 {SDLK_UP, Key::KEY_UP_ARROW},
                 {SDLK_DOWN, Key::KEY_DOWN_ARROW},
                 {SDLK_a, Key::KEY_A},
                 {SDLK_d, Key::KEY_D},
                 {SDLK_s, Key::KEY_S},
                 {SDLK_w, Key::KEY_W},
                 {SDLK_z, Key::KEY_Z},
                 {SDLK_0, Key::KEY_0},
                 {SDLK_9, Key::KEY_9},
                 {SDLK_TAB, Key::KEY_TAB},
                 {SDLK_F1, Key::KEY_NONE},
                 {SDLK_LSHIFT, Key::KEY_NONE}};
    // The key's SDL name goes into the failure message, since the rows have no names of their own.
    for (const auto& row : table) {
        EXPECT_EQ(KeyboardInput::translate(row.sdl), row.key) << SDL_GetKeyName(row.sdl);
    }
    // Shift turns Tab round and nothing else.
    EXPECT_EQ(KeyboardInput::translate(SDLK_TAB, KMOD_LSHIFT), Key::KEY_BACK_TAB);
    EXPECT_EQ(KeyboardInput::translate(SDLK_TAB, KMOD_RSHIFT), Key::KEY_BACK_TAB);
    // Num Lock is often on, so translate must look at the shift bits and not at whether any
    // modifier is set.
    EXPECT_EQ(KeyboardInput::translate(SDLK_TAB, KMOD_NUM), Key::KEY_TAB);
    EXPECT_EQ(KeyboardInput::translate(SDLK_DOWN, KMOD_LSHIFT), Key::KEY_DOWN_ARROW);
}

// Events are built by hand and given straight to handle, so no SDL queue or real keyboard takes
// part.
TEST(KeyboardInput, AHeldArrowRepeatsButEnterAndBackActOnce) {
    test::HeadlessApp app;
    std::vector<std::pair<Key, bool>> heard;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [&](Key key, Event*) { heard.push_back({key, true}); };
    listener->onKeyReleased = [&](Key key, Event*) { heard.push_back({key, false}); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    // Everything not set here stays zero, including the modifiers, so no key arrives shifted.
    auto key = [](Uint32 type, SDL_Keycode code, bool repeat) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = code;
        event.key.repeat = repeat ? 1 : 0;
        return event;
    };
    // Press, repeat, release for each key. The result is true even for a repeat that is then
    // dropped: it tells that the event was a key event, not that a listener heard it.
    for (SDL_Keycode code : {SDLK_DOWN, SDLK_RETURN, SDLK_ESCAPE}) {
        EXPECT_TRUE(KeyboardInput::handle(key(SDL_KEYDOWN, code, false)));
        EXPECT_TRUE(KeyboardInput::handle(key(SDL_KEYDOWN, code, true)));
        EXPECT_TRUE(KeyboardInput::handle(key(SDL_KEYUP, code, false)));
    }
    // F1 translates to KEY_NONE, so it is taken but adds nothing to heard.
    EXPECT_TRUE(KeyboardInput::handle(key(SDL_KEYDOWN, SDLK_F1, false))) << "a key event, of no use";
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // False leaves the event for another handler.
    EXPECT_FALSE(KeyboardInput::handle(motion));
    // Down gives three entries because its repeat counts as a press. Enter and Escape give two
    // each, their repeats being swallowed, and Escape shows up as KEY_BACK.
    const std::vector<std::pair<Key, bool>> expected{
        {Key::KEY_DOWN_ARROW, true}, {Key::KEY_DOWN_ARROW, true}, {Key::KEY_DOWN_ARROW, false},
        {Key::KEY_ENTER, true},      {Key::KEY_ENTER, false},     {Key::KEY_BACK, true},
        {Key::KEY_BACK, false}};
    EXPECT_EQ(heard, expected);
}

} // namespace
} // namespace e2d
