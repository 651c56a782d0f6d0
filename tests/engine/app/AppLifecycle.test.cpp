// AppLifecycle: SDL's application events, as a phone sends them, reach the
// Application's hooks once per trip; and the window loop routes them, with
// the fingers, the same way.
#include "engine/app/AppLifecycle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/Scene.h"
#include "support/DummyDriverTest.h"
#include "support/SdlEvents.h"

namespace e2d {
namespace {

using test::appEvent;

// Writes one letter per hook: b(ackground), f(oreground), m(emory), t(erminate).
class HookApp : public Application {
public:
    std::string hooks;
    std::vector<Vec2> touches;
    // Pushed at the end of the launch, so the window loop finds them in the queue with the
    // listener already registered.
    std::vector<SDL_Event> toPush;

    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        director->runWithScene(Scene::create());
        auto* listener = EventListenerTouchOneByOne::create();
        // Taking the touch with true is what brings its release to onTouchEnded, so a tap leaves
        // two entries.
        listener->onTouchBegan = [this](Touch* t, Event*) {
            touches.push_back(t->getLocation());
            return true;
        };
        listener->onTouchEnded = [this](Touch* t, Event*) { touches.push_back(t->getLocation()); };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
        for (SDL_Event& event : toPush)
            SDL_PushEvent(&event);
        return true;
    }
    void applicationDidEnterBackground() override { hooks += 'b'; }
    void applicationWillEnterForeground() override { hooks += 'f'; }
    void applicationDidReceiveMemoryWarning() override { hooks += 'm'; }
    void applicationWillTerminate() override { hooks += 't'; }
};

class AppLifecycleTest : public test::DummyDriverTest {};

// Whether handle knows an event and whether a hook runs are two things: it must return true for a
// repeated or unmatched notice as well, although no hook is called then.
TEST_F(AppLifecycleTest, PhoneEventsReachTheHooksOncePerTrip) {
    struct Case {
        const char* name;
        std::vector<Uint32> events;
        std::string hooks;
    };
    // The WILL and DID notices of one direction count as one move: the first case gives "bf" from
    // four events, and the second comes back on DIDENTERFOREGROUND alone. Memory warnings pass in
    // both states, and termination in the background brings no "f" first.
    const std::vector<Case> cases{
        {"a trip away and back",
         {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND, SDL_APP_WILLENTERFOREGROUND,
          SDL_APP_DIDENTERFOREGROUND},
         "bf"},
        {"two trips",
         {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERFOREGROUND, SDL_APP_WILLENTERBACKGROUND,
          SDL_APP_DIDENTERFOREGROUND},
         "bfbf"},
        {"a repeated notice is one call", {SDL_APP_WILLENTERBACKGROUND, SDL_APP_WILLENTERBACKGROUND}, "b"},
        {"back in front without having left", {SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND}, ""},
        {"low memory, in front and away",
         {SDL_APP_LOWMEMORY, SDL_APP_WILLENTERBACKGROUND, SDL_APP_LOWMEMORY},
         "mbm"},
        {"ended from the background", {SDL_APP_WILLENTERBACKGROUND, SDL_APP_TERMINATING}, "bt"},
    };
    for (const Case& c : cases) {
        // A new app and lifecycle for each case, as a case may end in the background and that
        // state would swallow the next one's "b".
        HookApp app;
        AppLifecycle lifecycle(app);
        std::vector<SDL_Event> events;
        for (Uint32 type : c.events)
            events.push_back(appEvent(type));
        test::sendThroughQueue(events, [&](const SDL_Event& event) {
            EXPECT_TRUE(lifecycle.handle(event)) << c.name << ": type " << event.type;
        });
        EXPECT_EQ(app.hooks, c.hooks) << c.name;
    }
}

TEST_F(AppLifecycleTest, WindowNoticesAndPhoneNoticesOfOneTripMakeOneCall) {
    HookApp app;
    AppLifecycle lifecycle(app);
    // The direct calls play the part of the window's notices. Whichever source comes first makes
    // the call, and the other finds the state already changed, so two notices out and two back
    // give "bf".
    lifecycle.enterBackground();
    EXPECT_TRUE(lifecycle.isInBackground());
    EXPECT_TRUE(lifecycle.handle(appEvent(SDL_APP_WILLENTERBACKGROUND)));
    EXPECT_TRUE(lifecycle.handle(appEvent(SDL_APP_DIDENTERFOREGROUND)));
    lifecycle.enterForeground();
    EXPECT_FALSE(lifecycle.isInBackground());
    EXPECT_EQ(app.hooks, "bf");
    // An event that is no lifecycle notice is refused, which leaves it to the caller.
    EXPECT_FALSE(lifecycle.handle(appEvent(SDL_KEYUP)));
}

// On SDL's dummy video driver, the way a phone delivers them: its window is
// minimised around the application events, and a finger taps.
TEST_F(AppLifecycleTest, TheWindowLoopRoutesPhoneEventsAndFingers) {
    HookApp app;
    SDL_Event minimised{};
    minimised.type = SDL_WINDOWEVENT;
    minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_Event restored = minimised;
    restored.window.event = SDL_WINDOWEVENT_RESTORED;
    // The tap comes before the trip away. The window notices enclose the phone's, so the minimise
    // gives the "b" and the restore finds the game already back.
    app.toPush = {test::fingerEvent(SDL_FINGERDOWN, 0.5f, 0.25f),
                  test::fingerEvent(SDL_FINGERUP, 0.5f, 0.25f),
                  minimised,
                  appEvent(SDL_APP_WILLENTERBACKGROUND),
                  appEvent(SDL_APP_DIDENTERBACKGROUND),
                  appEvent(SDL_APP_LOWMEMORY),
                  appEvent(SDL_APP_WILLENTERFOREGROUND),
                  appEvent(SDL_APP_DIDENTERFOREGROUND),
                  restored,
                  appEvent(SDL_APP_TERMINATING)};
    ASSERT_EQ(app.run(LaunchOptions::parse({"--frames", "2"})), 0) << "needs SDL's dummy video driver";
    EXPECT_EQ(app.hooks, "bmft");
    ASSERT_EQ(app.touches.size(), 2u);
    // Finger positions are fractions of the window with y down: 0.5 x 480 = 240, and (1 - 0.25) x
    // 800 = 600 with y up.
    EXPECT_NEAR(app.touches[0].x, 240, 1e-3f);
    EXPECT_NEAR(app.touches[0].y, 600, 1e-3f);
}

} // namespace
} // namespace e2d
