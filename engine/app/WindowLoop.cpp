// WindowLoop: SDL2 window, input translation and real-clock pacing.
#include "engine/app/WindowLoop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventKeyboard.h"
#include "engine/render/Renderer.h"

namespace e2d {

namespace {
// After a stall (a dragged window, a debugger) the game should not jump ahead.
constexpr double MAX_FRAME_SECONDS = 0.25;
} // namespace

WindowLoop::WindowLoop(Application& application) : application_(application), lifecycle_(application) {}

WindowLoop::~WindowLoop() {
    if (window_) SDL_DestroyWindow(window_);
}

// The design size, shrunk (never grown) to fit the usable display area. The
// window keeps that size: the renderer maps design points to the pixels it
// had when it was created.
Size WindowLoop::windowSizeForDisplay() const {
    const Size design = Director::getInstance()->getWinSize();
    SDL_Rect usable{0, 0, static_cast<int>(design.width), static_cast<int>(design.height)};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return design;
    const float scale = std::min({1.0f, usable.w / design.width, usable.h / design.height});
    return Size(std::floor(design.width * scale), std::floor(design.height * scale));
}

std::string WindowLoop::displayProblem(const std::string& driver, bool requested) {
    if (requested || (driver != "offscreen" && driver != "dummy")) return "";
    return "no display to open a window on (set DISPLAY or WAYLAND_DISPLAY, or run with --headless)";
}

bool WindowLoop::open(const char* title) {
    const bool requested =
        SDL_getenv("SDL_VIDEODRIVER") != nullptr || SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
    // With none of these set, SDL's probes find no display either, but some
    // print complaints of their own on the way: say it once, before them.
    if (!requested && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") &&
        !SDL_getenv("XDG_RUNTIME_DIR")) {
        logTagged("window", "%s", displayProblem("offscreen", false).c_str());
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logTagged("window", "no display to open a window on: %s", SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (const std::string problem = displayProblem(driver ? driver : "", requested); !problem.empty()) {
        logTagged("window", "%s", problem.c_str());
        return false;
    }
    Size size = windowSizeForDisplay();
    const bool fullscreen = application_.getLaunchOptions().hasGameFlag("--fullscreen");
    window_ =
        SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(size.width),
                         static_cast<int>(size.height), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!window_) {
        logTagged("window", "cannot open a window: %s", SDL_GetError());
        return false;
    }
    // A full-screen window takes the display's size, which the design area is stretched over.
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (fullscreen && width > 0 && height > 0)
        size = Size(static_cast<float>(width), static_cast<float>(height));
    Director* director = Director::getInstance();
    if (!director->getView()) director->setView(View::createWithFrameSize(title, size));
    director->getView()->setFrameSize(size);
    // Asked directly: getRenderer() would quietly fall back to an off-screen one.
    return director->createWindowRenderer(window_);
}

void WindowLoop::setTitle(const char* title) {
    if (window_) SDL_SetWindowTitle(window_, title);
}

// Frames are paced against a deadline that advances one interval per frame,
// so sleeping in whole milliseconds does not drift the rate below 60 Hz.
void WindowLoop::run(int frameLimit, bool keepLastFrame) {
    Director* director = Director::getInstance();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto now = [frequency] { return SDL_GetPerformanceCounter() / frequency; };
    double previous = now();
    double deadline = previous;
    for (int frame = 0; !quit_ && !director->isEnding() && (frameLimit < 0 || frame < frameLimit); ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            handleEvent(event);
        const double start = now();
        const double dt = std::min(MAX_FRAME_SECONDS, start - previous);
        previous = start;
        if (keepLastFrame && frame + 1 == frameLimit) director->getRenderer()->keepNextFrame();
        director->mainLoop(static_cast<float>(dt));
        // A late frame moves the deadline to now rather than rushing the next ones.
        deadline = std::max(deadline + director->getAnimationInterval(), now());
        const double left = deadline - now();
        if (left > 0) SDL_Delay(static_cast<Uint32>(left * 1000));
    }
}

void WindowLoop::handleEvent(const SDL_Event& event) {
    if (pointer_.handle(event) || lifecycle_.handle(event)) return;
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event);
        break;
    case SDL_KEYUP: {
        const SDL_Keycode key = event.key.keysym.sym;
        if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) dispatchBackKey();
        break;
    }
    default:
        break;
    }
}

void WindowLoop::handleWindowEvent(const SDL_Event& event) {
    Director* director = Director::getInstance();
    switch (event.window.event) {
    // A desktop window that loses focus is a phone app that went away: the
    // game pauses. Minimising also loses focus; the lifecycle keeps it one call.
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        lifecycle_.enterBackground();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        lifecycle_.enterForeground();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (View* view = director->getView())
            view->setFrameSize(
                Size(static_cast<float>(event.window.data1), static_cast<float>(event.window.data2)));
        break;
    case SDL_WINDOWEVENT_CLOSE:
        quit_ = true;
        break;
    default:
        break;
    }
}

void WindowLoop::dispatchBackKey() {
    EventKeyboard event(EventKeyboard::KeyCode::KEY_BACK, false);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

} // namespace e2d
