// PointerTouch: fingers and the mouse become one touch in design points; the
// first pointer down steers and the others are ignored until it lifts.
#include "engine/app/PointerTouch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "support/HeadlessApp.h"
#include "support/SdlEvents.h"

namespace e2d {
namespace {

using test::fingerEvent;
using test::mouseEvent;

// One touch callback and where it happened. Locations are compared exactly, which works because
// the touches that get through use fractions such as 0.25 and 0.5 that floats hold without
// rounding.
struct Seen {
    char phase; // b, m, e
    Vec2 at;
    bool operator==(const Seen& other) const {
        return phase == other.phase && at.x == other.at.x && at.y == other.at.y;
    }
};

// Lets gtest print readable phases and points when two sequences differ.
std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    return out << seen.phase << "(" << seen.at.x << ", " << seen.at.y << ")";
}

// Events pass through the SDL queue into pointer, which drives the director's dispatcher, and the
// listener writes each callback to seen. What is missing from seen was ignored.
class PointerTouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch* t, Event*) {
            seen.push_back({'b', t->getLocation()});
            // Every touch is accepted, so the listener itself never turns one down.
            return true;
        };
        listener->onTouchMoved = [this](Touch* t, Event*) { seen.push_back({'m', t->getLocation()}); };
        listener->onTouchEnded = [this](Touch* t, Event*) { seen.push_back({'e', t->getLocation()}); };
        app.director().getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    }

    // Each event must be reported as handled, even when it changes nothing, such as a second
    // finger. The count shows that the queue neither lost nor added events.
    void send(const std::vector<SDL_Event>& events) {
        const int polled = test::sendThroughQueue(events, [this](const SDL_Event& event) {
            EXPECT_TRUE(pointer.handle(event)) << "type " << event.type;
        });
        EXPECT_EQ(polled, static_cast<int>(events.size()));
    }

    test::HeadlessApp app{""};
    PointerTouch pointer;
    std::vector<Seen> seen;
};

// Worked by hand for a 480 by 800 design: a finger at (0.25, 0.75) gives x = 0.25 * 480 = 120 and
// y = (1 - 0.75) * 800 = 200 in any window. The mouse at (480, 800) in a 960 by 1600 window is at
// half of each side, so it gives (240, 400).
TEST_F(PointerTouchTest, FingersAndTheMouseReachListenersInDesignPoints) {
    struct Case {
        const char* name;
        Size frame;
        // The optional numbers after a finger's position are the finger and then the touch device.
        // Both must match the pointer that is down: finger 1 of device 8 can't lift finger 1 of
        // device 7. Mouse events marked SDL_TOUCH_MOUSEID are SDL's copies of finger events.
        std::vector<SDL_Event> events;
        // Holds only what the steering pointer did, and is empty when no touch ever began.
        std::vector<Seen> expected;
    };
    // A finger's location is a fraction of the window, the mouse's in pixels;
    // both land in design points (y up) whatever the window's size.
    const std::vector<Case> cases{
        {"one finger",
         {480, 800},
         {fingerEvent(SDL_FINGERDOWN, 0.5f, 0.5f), fingerEvent(SDL_FINGERMOTION, 0, 0),
          fingerEvent(SDL_FINGERUP, 1, 1)},
         {{'b', {240, 400}}, {'m', {0, 800}}, {'e', {480, 0}}}},
        {"one finger on a larger window",
         {960, 1600},
         {fingerEvent(SDL_FINGERDOWN, 0.25f, 0.75f), fingerEvent(SDL_FINGERUP, 0.25f, 0.75f)},
         {{'b', {120, 200}}, {'e', {120, 200}}}},
        {"the mouse on a larger window",
         {960, 1600},
         {mouseEvent(SDL_MOUSEBUTTONDOWN, 480, 800), mouseEvent(SDL_MOUSEMOTION, 0, 1600),
          mouseEvent(SDL_MOUSEBUTTONUP, 0, 1600)},
         {{'b', {240, 400}}, {'m', {0, 0}}, {'e', {0, 0}}}},
        {"a second finger is ignored while the first is down",
         {480, 800},
         {fingerEvent(SDL_FINGERDOWN, 0.5f, 0.5f, 1), fingerEvent(SDL_FINGERDOWN, 0.1f, 0.1f, 2),
          fingerEvent(SDL_FINGERMOTION, 0.2f, 0.2f, 2), fingerEvent(SDL_FINGERUP, 0.2f, 0.2f, 2),
          fingerEvent(SDL_FINGERMOTION, 0.25f, 0.5f, 1), fingerEvent(SDL_FINGERUP, 0.25f, 0.5f, 1)},
         {{'b', {240, 400}}, {'m', {120, 400}}, {'e', {120, 400}}}},
        {"a finger still down when the first lifts does not take over",
         {480, 800},
         {fingerEvent(SDL_FINGERDOWN, 0.5f, 0.5f, 1), fingerEvent(SDL_FINGERDOWN, 0.1f, 0.1f, 2),
          fingerEvent(SDL_FINGERUP, 0.5f, 0.5f, 1), fingerEvent(SDL_FINGERMOTION, 0.2f, 0.2f, 2),
          fingerEvent(SDL_FINGERUP, 0.2f, 0.2f, 2), fingerEvent(SDL_FINGERDOWN, 0, 1, 3),
          fingerEvent(SDL_FINGERUP, 0, 1, 3)},
         {{'b', {240, 400}}, {'e', {240, 400}}, {'b', {0, 0}}, {'e', {0, 0}}}},
        {"the same finger number on another touch device is another finger",
         {480, 800},
         {fingerEvent(SDL_FINGERDOWN, 0.5f, 0.5f, 1, 7), fingerEvent(SDL_FINGERUP, 0, 0, 1, 8),
          fingerEvent(SDL_FINGERUP, 0.5f, 0.5f, 1, 7)},
         {{'b', {240, 400}}, {'e', {240, 400}}}},
        {"mouse events SDL makes from a finger are not a second touch",
         {480, 800},
         {fingerEvent(SDL_FINGERDOWN, 0.5f, 0.5f),
          mouseEvent(SDL_MOUSEBUTTONDOWN, 240, 400, SDL_TOUCH_MOUSEID),
          mouseEvent(SDL_MOUSEMOTION, 0, 0, SDL_TOUCH_MOUSEID), fingerEvent(SDL_FINGERUP, 0.5f, 0.5f),
          mouseEvent(SDL_MOUSEBUTTONUP, 240, 400, SDL_TOUCH_MOUSEID)},
         {{'b', {240, 400}}, {'e', {240, 400}}}},
        {"the mouse and a finger do not share the touch",
         {480, 800},
         {mouseEvent(SDL_MOUSEBUTTONDOWN, 240, 400), fingerEvent(SDL_FINGERDOWN, 0, 0),
          fingerEvent(SDL_FINGERUP, 0, 0), mouseEvent(SDL_MOUSEBUTTONUP, 0, 800),
          fingerEvent(SDL_FINGERDOWN, 0, 0), mouseEvent(SDL_MOUSEBUTTONDOWN, 240, 400),
          mouseEvent(SDL_MOUSEMOTION, 240, 400), fingerEvent(SDL_FINGERUP, 1, 0)},
         {{'b', {240, 400}}, {'e', {0, 0}}, {'b', {0, 800}}, {'e', {480, 800}}}},
        {"moves and lifts with nothing down are ignored",
         {480, 800},
         {fingerEvent(SDL_FINGERMOTION, 0.5f, 0.5f), fingerEvent(SDL_FINGERUP, 0.5f, 0.5f),
          mouseEvent(SDL_MOUSEMOTION, 5, 5), mouseEvent(SDL_MOUSEBUTTONUP, 5, 5)},
         {}},
    };
    // All cases share one pointer, so each has to end with everything lifted, or the next would
    // begin with its touch already taken.
    for (const Case& c : cases) {
        seen.clear();
        // Set before the events are sent, because mouse pixels are turned into design points by
        // the window's size.
        app.director().getView()->setFrameSize(c.frame);
        send(c.events);
        EXPECT_EQ(seen, c.expected) << c.name;
        EXPECT_FALSE(pointer.isDown()) << c.name;
    }
}

// A finger that comes down off the screen (a driver reporting garbage) never
// starts a touch, and the next good finger does.
TEST_F(PointerTouchTest, AFingerRefusedOffTheScreenLeavesTheTouchFree) {
    // An x of 3.0 lies three window widths across. The later move to the middle belongs to the
    // refused finger, so it must not start a touch either.
    send({fingerEvent(SDL_FINGERDOWN, 3.0f, 0.5f, 1), fingerEvent(SDL_FINGERMOTION, 0.5f, 0.5f, 1)});
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(pointer.isDown());
    // A different finger begins at once, which shows that the refused one did not keep the touch.
    // It is left down on purpose, as the fixture and its pointer are new for each test.
    send({fingerEvent(SDL_FINGERDOWN, 0.5f, 0.5f, 2)});
    EXPECT_EQ(seen, (std::vector<Seen>{{'b', {240, 400}}}));
    EXPECT_TRUE(pointer.isDown());
}

// A false result tells the caller to offer the event elsewhere, so claiming one of these would
// hide it from its real handler.
TEST_F(PointerTouchTest, OtherEventsAreLeftToTheirOwners) {
    for (Uint32 type : {SDL_KEYUP, SDL_WINDOWEVENT, SDL_APP_LOWMEMORY, SDL_QUIT}) {
        SDL_Event event{};
        event.type = type;
        EXPECT_FALSE(pointer.handle(event)) << type;
    }
    // Refusing an event must also leave no trace with the listeners.
    EXPECT_TRUE(seen.empty());
}

} // namespace
} // namespace e2d
