// WindowLoop: SDL2 window, input translation and real-clock pacing.
#include "engine/app/WindowLoop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/KeyboardInput.h"
#include "engine/app/View.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/io/UserDefault.h"
#include "engine/render/Renderer.h"

namespace e2d {

namespace {
// After a stall (a dragged window, a debugger) the game should not jump ahead.
constexpr double MAX_FRAME_SECONDS = 0.25;
} // namespace

WindowLoop::WindowLoop(Application& application) : application_(application), lifecycle_(application) {}

WindowLoop::~WindowLoop() {
    if (sizeChanged_) UserDefault::getInstance().flush();
    if (window_) SDL_DestroyWindow(window_);
}

// The design size, shrunk (never grown) to fit the usable display area.
Size WindowLoop::windowSizeForDisplay() const {
    const Size design = Director::getInstance()->getWinSize();
    SDL_Rect usable{0, 0, static_cast<int>(design.width), static_cast<int>(design.height)};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return design;
    const float scale = std::min({1.0f, usable.w / design.width, usable.h / design.height});
    return Size(std::floor(design.width * scale), std::floor(design.height * scale));
}

Size WindowLoop::rememberedSize() const {
    UserDefault& store = UserDefault::getInstance();
    const int width = store.getIntegerForKey(WIDTH_KEY, 0);
    const int height = store.getIntegerForKey(HEIGHT_KEY, 0);
    if (width == 0 && height == 0) return Size::ZERO;
    SDL_Rect usable{0, 0, width, height};
    SDL_GetDisplayUsableBounds(0, &usable);
    if (width < MIN_WIDTH || height < MIN_HEIGHT || width > usable.w || height > usable.h) {
        logTagged("window", "remembered window size %d x %d does not fit; using the default", width, height);
        return Size::ZERO;
    }
    return Size(static_cast<float>(width), static_cast<float>(height));
}

void WindowLoop::rememberSize(int width, int height) {
    if (!window_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)) return;
    if (width < MIN_WIDTH || height < MIN_HEIGHT) return;
    UserDefault& store = UserDefault::getInstance();
    store.setIntegerForKey(WIDTH_KEY, width);
    store.setIntegerForKey(HEIGHT_KEY, height);
    sizeChanged_ = true;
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
    gamepads_.start();
    Size size = rememberedSize();
    if (size.width <= 0) size = windowSizeForDisplay();
    const bool fullscreen = application_.getLaunchOptions().hasGameFlag("--fullscreen");
    const Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    SDL_Rect display;
    // A full-screen window starts as large as the display: without a window
    // manager to grow it (a bare X server), it would stay at the windowed
    // size while SDL reports the display's, and draw into one corner.
    if (fullscreen && SDL_GetDisplayBounds(0, &display) == 0) {
        x = display.x;
        y = display.y;
        size = Size(static_cast<float>(display.w), static_cast<float>(display.h));
    }
    window_ =
        SDL_CreateWindow(title, x, y, static_cast<int>(size.width), static_cast<int>(size.height), flags);
    if (!window_) {
        logTagged("window", "cannot open a window: %s", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, MIN_WIDTH, MIN_HEIGHT);
    // A full-screen window takes the display's size; the design area is letterboxed on it.
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (width > 0 && height > 0) size = Size(static_cast<float>(width), static_cast<float>(height));
    Director* director = Director::getInstance();
    if (!director->getView()) director->setView(View::createWithFrameSize(title, size));
    director->getView()->setFrameSize(size);
    // Asked directly: getRenderer() would quietly fall back to an off-screen one.
    return director->createWindowRenderer(window_);
}

void WindowLoop::toggleFullscreen() {
    if (!window_) return;
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        logTagged("window", "cannot switch full screen: %s", SDL_GetError());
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
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_F11) {
            if (!event.key.repeat) toggleFullscreen();
            break;
        }
        KeyboardInput::handle(event);
        break;
    case SDL_KEYUP:
        KeyboardInput::handle(event);
        break;
    default:
        gamepads_.handle(event);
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
        rememberSize(event.window.data1, event.window.data2);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        quit_ = true;
        break;
    default:
        break;
    }
}

} // namespace e2d
