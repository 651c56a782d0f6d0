/*
 * Runs whole applications through Application::run, headless and on SDL's dummy video driver, and
 * checks what they did. TestApp is the probe: on launch it notes a random number, the level option
 * and the window size, starts a scene with a red quarter and a ticking counter, registers touch
 * and key listeners, and last pushes the events a test prepared. The window loop turns these into
 * design coordinates, key codes and background calls, which the test compares after run returns.
 * One table test asks only WindowLoop::displayProblem and starts no app.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/app/WindowLoop.h"
#include "engine/base/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/io/UserDefault.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Scene.h"
#include "support/DummyDriverTest.h"
#include "support/SdlEvents.h"

using namespace e2d;
using e2d::test::mouseEvent;

namespace {

// Fills its content rectangle with one colour, without any texture.
class SolidNode : public Node {
public:
    // The node is autoreleased, so the scene it is added to keeps it alive. The counter belongs to
    // the caller and must outlive the node, which writes to it on each draw.
    static SolidNode* create(const Size& size, const Color4B& color, int* draws) {
        auto* node = new SolidNode();
        node->draws_ = draws;
        node->setContentSize(size);
        node->color_ = color;
        node->autorelease();
        return node;
    }
    void draw(Renderer& renderer, const AffineTransform& t) override {
        ++*draws_;
        const Size s = getContentSize();
        auto corner = [&](float x, float y) { return Vertex{t.apply(Vec2(x, y)), color_, Vec2(0, 0)}; };
        // The corners go bottom-left, bottom-right, top-left, top-right, each already moved by the
        // node's transform. With no texture the texture coordinates are all zero and the vertex
        // colour does the work.
        const Quad quad{corner(0, 0), corner(s.width, 0), corner(0, s.height), corner(s.width, s.height)};
        renderer.drawQuad(nullptr, quad, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    }

private:
    Color4B color_;
    int* draws_ = nullptr;
};

class TestApp : public Application {
public:
    bool launchResult = true;
    int launches = 0, backgrounds = 0, foregrounds = 0, updates = 0, draws = 0;
    float time = 0;
    int firstRandom = -1;
    // The default of -1 is never reached, as updates counts up from 1, so the run then lasts for
    // its --frames.
    int endAfter = -1;
    std::string level;
    // A copy, so it can still be read after the run has torn the director down.
    Size frameSize;
    std::vector<Vec2> touches;
    std::vector<EventKeyboard::KeyCode> keys;
    // Events to push once the window is open, aimed by its frame size.
    std::function<std::vector<SDL_Event>(const Size&)> eventsToPush;

    bool applicationDidFinishLaunching() override {
        ++launches;
        // Drawn first thing in the launch, before the scene or a listener could use the generator,
        // so that a test can draw the same number again from the same seed.
        firstRandom = Random::randomInt(0, 1000000);
        level = getLaunchOptions().gameValue("--level");
        // A refused launch leaves here with no scene, listener or event, so updates and draws stay
        // 0.
        if (!launchResult) return false;
        Director* director = Director::getInstance();
        frameSize = director->getView()->getFrameSize();
        Scene* scene = Scene::create();
        scene->addChild(SolidNode::create(Size(240, 400), Color4B(255, 0, 0, 255), &draws));
        scene->schedule([this](float dt) { tick(dt); }, 0, "tick");
        director->runWithScene(scene);
        listen(director->getEventDispatcher());
        // Comes last, when the frame size is known and the listeners are in place. The vector the
        // callback returns lives until the loop ends, and SDL copies each event into its queue.
        if (eventsToPush)
            for (SDL_Event& event : eventsToPush(frameSize))
                SDL_PushEvent(&event);
        return true;
    }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }

private:
    void tick(float dt) {
        ++updates;
        time += dt;
        if (updates == endAfter) Director::getInstance()->end();
    }
    void listen(EventDispatcher* dispatcher) {
        auto* touch = EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](Touch* t, Event*) {
            touches.push_back(t->getLocation());
            return true;
        };
        touch->onTouchMoved = [this](Touch* t, Event*) { touches.push_back(t->getLocation()); };
        touch->onTouchEnded = [this](Touch* t, Event*) { touches.push_back(t->getLocation()); };
        dispatcher->addEventListenerWithFixedPriority(touch, 1);
        auto* keyboard = EventListenerKeyboard::create();
        keyboard->onKeyReleased = [this](EventKeyboard::KeyCode code, Event*) { keys.push_back(code); };
        dispatcher->addEventListenerWithFixedPriority(keyboard, 1);
    }
};

std::string tempPng(const char* name) {
    return std::string(SKYRIFT_BINARY_DIR) + "/" + name + ".png";
}

class ApplicationTest : public test::DummyDriverTest {};

} // namespace

TEST_F(ApplicationTest, HeadlessRunsTheFramesOnAVirtualClockAndWritesWhatWasDrawn) {
    const std::string png = tempPng("application_headless");
    // A picture left by an earlier run would let the test pass without a new one being written.
    std::remove(png.c_str());
    TestApp app;
    const int status = app.run(LaunchOptions::parse(
        {"--headless", "--frames", "5", "--screenshot", png, "--seed", "99", "--level", "1-3"}));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(app.launches, 1);
    EXPECT_EQ(app.draws, 5);
    // The first scene enters after the first frame's update.
    EXPECT_EQ(app.updates, 4);
    EXPECT_FLOAT_EQ(app.time, 4.0f / 60.0f) << "each frame is exactly one animation interval";
    EXPECT_EQ(app.level, "1-3");
    EXPECT_FALSE(Director::hasInstance()) << "the run tears the director down";

    // Seeding again with 99 and asking for the same range must give the number the launch drew,
    // which shows that run applies --seed before the launch.
    Random::seed(99);
    EXPECT_EQ(app.firstRandom, Random::randomInt(0, 1000000));

    Image image;
    ASSERT_TRUE(image.initWithImageFile(png));
    ASSERT_EQ(image.getWidth(), 480);
    ASSERT_EQ(image.getHeight(), 800);
    // The red quarter covers design (0..240, 0..400): the bottom-left of the picture.
    EXPECT_EQ(image.getPixel(10, 790), Color4B(255, 0, 0, 255));
    // Picture rows count down from the top, so row 410 is a design y of about 390, inside the red
    // 400, and row 390 is about 410, just above it. Columns 230 and 250 lie on either side of the
    // edge at 240.
    EXPECT_EQ(image.getPixel(230, 410), Color4B(255, 0, 0, 255));
    EXPECT_EQ(image.getPixel(250, 790).r, 0);
    EXPECT_EQ(image.getPixel(10, 390).r, 0);
    std::remove(png.c_str());
}

TEST_F(ApplicationTest, EndingFromTheGameStopsTheLoopEarly) {
    TestApp app;
    app.endAfter = 3;
    EXPECT_EQ(app.run(LaunchOptions::parse({"--headless", "--frames", "50"})), 0);
    EXPECT_EQ(app.updates, 3);
    // The first frame is drawn without a scene update, so three updates take four frames, the one
    // that asks for the end included.
    EXPECT_EQ(app.draws, 4);
}

TEST_F(ApplicationTest, AFailedLaunchEndsTheRunWithAnError) {
    TestApp app;
    app.launchResult = false;
    EXPECT_NE(app.run(LaunchOptions::parse({"--headless", "--frames", "5"})), 0);
    EXPECT_EQ(app.launches, 1);
    EXPECT_EQ(app.updates, 0);
}

TEST_F(ApplicationTest, UnwritableScreenshotIsAnError) {
    // A folder that cannot exist, even for root: its parent is a plain file.
    const std::string blocker = tempPng("application_blocker");
    FILE* file = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    TestApp app;
    EXPECT_NE(
        app.run(LaunchOptions::parse({"--headless", "--frames", "1", "--screenshot", blocker + "/x.png"})),
        0);
    std::remove(blocker.c_str());
    // The frame is drawn as usual; the error comes from saving the picture afterwards.
    EXPECT_EQ(app.draws, 1);
}

// A launch that fails in a window tears the renderer down before the window
// it draws into (the other order reads a freed window).
TEST_F(ApplicationTest, AFailedLaunchInAWindowEndsTheRunCleanly) {
    TestApp app;
    app.launchResult = false;
    EXPECT_EQ(app.run(LaunchOptions::parse({"--frames", "3"})), 1);
    EXPECT_EQ(app.launches, 1);
    EXPECT_EQ(app.draws, 0);
    EXPECT_FALSE(Director::hasInstance());
}

TEST(WindowLoopTest, SdlsInvisibleDriversCountAsNoDisplayUnlessAskedFor) {
    const struct {
        const char* driver;
        bool requested;
        bool usable;
    } cases[] = {
        {"x11", false, true},        {"wayland", false, true}, {"kmsdrm", false, true},
        {"offscreen", false, false}, {"dummy", false, false},  {"offscreen", true, true},
        {"dummy", true, true},       {"", false, true},
    };
    for (const auto& c : cases) {
        // An empty answer means the driver will do. A refusal has to name --headless, so that the
        // user learns how to run without a display.
        const std::string problem = WindowLoop::displayProblem(c.driver, c.requested);
        EXPECT_EQ(problem.empty(), c.usable) << c.driver << " requested " << c.requested;
        if (!c.usable) {
            EXPECT_NE(problem.find("--headless"), std::string::npos) << problem;
        }
    }
}

// The window loop on SDL's dummy video driver: injected mouse, keys and window
// events arrive as a phone would send them, in design coordinates.
TEST_F(ApplicationTest, WindowLoopTranslatesMouseKeysAndMinimising) {
    TestApp app;
    auto key = [](SDL_Keycode code) {
        SDL_Event event{};
        event.type = SDL_KEYUP;
        event.key.keysym.sym = code;
        return event;
    };
    auto window = [](SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = id;
        return event;
    };
    // Points are taken from the frame size, as the window may be smaller than the design. The top
    // left corner (0, 0) becomes (0, 800) and the bottom right (w, h) becomes (480, 0), which
    // shows the flipped y axis.
    app.eventsToPush = [&](const Size& frame) {
        const int w = static_cast<int>(frame.width), h = static_cast<int>(frame.height);
        return std::vector<SDL_Event>{mouseEvent(SDL_MOUSEBUTTONDOWN, w / 2, h / 2),
                                      mouseEvent(SDL_MOUSEMOTION, 0, 0),
                                      mouseEvent(SDL_MOUSEBUTTONUP, w, h),
                                      key(SDLK_ESCAPE),
                                      key(SDLK_a),
                                      key(SDLK_BACKSPACE),
                                      window(SDL_WINDOWEVENT_MINIMIZED),
                                      window(SDL_WINDOWEVENT_MINIMIZED),
                                      window(SDL_WINDOWEVENT_RESTORED)};
    };
    ASSERT_EQ(app.run(LaunchOptions::parse({"--frames", "3"})), 0) << "needs SDL's dummy video driver";
    ASSERT_GT(app.frameSize.width, 0);
    EXPECT_EQ(app.draws, 3);
    // Window pixels (y down) to design points (y up), whatever the window's size.
    const std::vector<Vec2> expected{{240, 400}, {0, 800}, {480, 0}};
    ASSERT_EQ(app.touches.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(app.touches[i].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(app.touches[i].y, expected[i].y, 1e-3f) << i;
    }
    // Escape and Backspace both arrive as the phone's back key, so two of the three releases give
    // KEY_BACK.
    EXPECT_EQ(app.keys, (std::vector<EventKeyboard::KeyCode>{EventKeyboard::KeyCode::KEY_BACK,
                                                             EventKeyboard::KeyCode::KEY_A,
                                                             EventKeyboard::KeyCode::KEY_BACK}));
    // Two minimise events, one call: the second finds the game already in the background.
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.foregrounds, 1);
}

// A window of another shape than the design: the size remembered from last
// time opens it, touches map back through the letterbox (a press on a bar is
// no touch, a drag onto a bar stays at the edge), and a new size is
// remembered for the next run.
TEST_F(ApplicationTest, WindowLoopLetterboxesTouchesAndRemembersItsSize) {
    UserDefault& store = UserDefault::getInstance();
    store.setIntegerForKey(WindowLoop::WIDTH_KEY, 600);
    store.setIntegerForKey(WindowLoop::HEIGHT_KEY, 400);
    {
        // One application at a time: this one is gone before the next starts.
        TestApp app;
        SDL_Event resized{};
        resized.type = SDL_WINDOWEVENT;
        resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        // For this window event data1 is the new width and data2 the new height. It is queued
        // last, after the mouse events, which are worked out for 600 x 400.
        resized.window.data1 = 500;
        resized.window.data2 = 700;
        app.eventsToPush = [&](const Size&) {
            // 600 x 400: half scale, the design area 240 x 400 from x 180 to 420.
            return std::vector<SDL_Event>{
                mouseEvent(SDL_MOUSEBUTTONDOWN, 50, 200),  mouseEvent(SDL_MOUSEBUTTONUP, 50, 200),
                mouseEvent(SDL_MOUSEBUTTONDOWN, 300, 200), mouseEvent(SDL_MOUSEMOTION, 10, 0),
                mouseEvent(SDL_MOUSEBUTTONUP, 420, 400),   resized};
        };
        ASSERT_EQ(app.run(LaunchOptions::parse({"--frames", "3"})), 0) << "needs SDL's dummy video driver";
        EXPECT_EQ(app.frameSize, Size(600, 400));
        // With a scale of 400 / 800 = 0.5 and bars of (600 - 240) / 2 = 180, x 300 gives (300 -
        // 180) / 0.5 = 240 and y 200 gives (400 - 200) / 0.5 = 400. The drag to x 10 is held at
        // 180, which is design x 0. The press and release at x 50 lie on the left bar, so five
        // mouse events leave three touches.
        const std::vector<Vec2> expected{{240, 400}, {0, 800}, {480, 0}};
        ASSERT_EQ(app.touches.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(app.touches[i].x, expected[i].x, 1e-3f) << i;
            EXPECT_NEAR(app.touches[i].y, expected[i].y, 1e-3f) << i;
        }
        EXPECT_EQ(store.getIntegerForKey(WindowLoop::WIDTH_KEY), 500);
        EXPECT_EQ(store.getIntegerForKey(WindowLoop::HEIGHT_KEY), 700);
    }

    // A remembered size the display cannot hold is not used.
    store.setIntegerForKey(WindowLoop::WIDTH_KEY, 100000);
    // Only the width is out of range, the height still being the 700 stored above. The size used
    // instead depends on the display, so the checks give it bounds and no exact value.
    TestApp again;
    ASSERT_EQ(again.run(LaunchOptions::parse({"--frames", "1"})), 0);
    EXPECT_LT(again.frameSize.width, 100000);
    EXPECT_GT(again.frameSize.width, 0);
    // The store outlives the app, so both keys are removed to keep these sizes from shaping the
    // windows of later tests.
    store.deleteValueForKey(WindowLoop::WIDTH_KEY);
    store.deleteValueForKey(WindowLoop::HEIGHT_KEY);
}

// Losing the focus pauses the game as minimising does; either way one trip to
// the background is one call each way, whatever SDL sends on top of it.
TEST_F(ApplicationTest, WindowLoopSendsTheGameAwayWhenTheWindowLosesFocus) {
    struct Case {
        const char* name;
        std::vector<SDL_WindowEventID> events;
        int backgrounds, foregrounds;
    };
    // In the row with four events both kinds of notice describe one trip: minimising makes the
    // background call, the focus loss adds none, and the restore and focus gain together make one
    // foreground call. A focus gain without a trip makes no call.
    const std::vector<Case> cases{
        {"focus lost and gained", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, 1, 1},
        {"focus lost twice", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST}, 1, 0},
        {"minimised, then focus lost, restored and focused",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESTORED,
          SDL_WINDOWEVENT_FOCUS_GAINED},
         1,
         1},
        {"focused while in front", {SDL_WINDOWEVENT_FOCUS_GAINED}, 0, 0},
    };
    for (const Case& c : cases) {
        // Several apps run in turn within one test, so the director is reset before each.
        Director::resetForTests();
        TestApp app;
        app.eventsToPush = [&](const Size&) {
            std::vector<SDL_Event> events;
            for (SDL_WindowEventID id : c.events) {
                SDL_Event event{};
                event.type = SDL_WINDOWEVENT;
                event.window.event = id;
                events.push_back(event);
            }
            return events;
        };
        ASSERT_EQ(app.run(LaunchOptions::parse({"--frames", "2"})), 0) << c.name;
        EXPECT_EQ(app.backgrounds, c.backgrounds) << c.name;
        EXPECT_EQ(app.foregrounds, c.foregrounds) << c.name;
    }
}

// --fullscreen covers the whole display and stretches the design area over it;
// without it the window is the design size shrunk to fit.
TEST_F(ApplicationTest, FullscreenFlagOpensTheWindowOverTheWholeDisplay) {
    for (bool fullscreen : {false, true}) {
        Director::resetForTests();
        TestApp app;
        // Filled from inside the launch, because the query needs SDL's video system, which is up
        // by then. The callback pushes no events and is used just for its timing.
        SDL_DisplayMode display{};
        app.eventsToPush = [&](const Size&) {
            SDL_GetDesktopDisplayMode(0, &display);
            return std::vector<SDL_Event>{};
        };
        std::vector<std::string> arguments{"--frames", "1"};
        if (fullscreen) arguments.push_back("--fullscreen");
        ASSERT_EQ(app.run(LaunchOptions::parse(arguments)), 0) << "needs SDL's dummy video driver";
        ASSERT_GT(display.w, 0);
        // Both sides must match: a window of the design's shape could fill the display's height
        // and still leave part of its width uncovered.
        const bool coversDisplay = app.frameSize.width == static_cast<float>(display.w) &&
                                   app.frameSize.height == static_cast<float>(display.h);
        EXPECT_EQ(coversDisplay, fullscreen) << app.frameSize.width << " x " << app.frameSize.height;
        EXPECT_EQ(app.draws, 1);
    }
}
