// WindowLoop: the desktop frame loop in an SDL2 window on the real clock.
//
// The window shows the design area stretched to fit (exact fit). Input is
// turned into what a phone would send: the left mouse button or the first
// finger on a touch screen is one finger (touch began, moved, ended in design
// points, see PointerTouch), Escape and Backspace are the device back key
// released, minimising the window or taking the focus away sends the
// application to the background (restoring or focusing it brings it back), as
// SDL's application events do on a phone (see AppLifecycle), and closing the
// window ends the run.
#pragma once

#include <string>

#include "engine/app/AppLifecycle.h"
#include "engine/app/PointerTouch.h"
#include "engine/base/Geometry.h"

struct SDL_Window;
union SDL_Event;

namespace e2d {

class Application;

class WindowLoop {
public:
    explicit WindowLoop(Application& application);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // Opens the window at the design size scaled to fit the display (or over
    // the whole display with the game flag --fullscreen) and gives the
    // director a view and a renderer for it. False (and one log line saying
    // why) if there is no display or SDL cannot open or draw into the window.
    [[nodiscard]] bool open(const char* title);
    void setTitle(const char* title);
    // Runs until the window closes, the director ends or `frameLimit` frames
    // (-1 for no limit) have run; with `keepLastFrame` the last frame stays readable.
    void run(int frameLimit, bool keepLastFrame);

    // Empty when SDL's video driver `driver` can show a window; else why not.
    // SDL falls back on its invisible drivers when it finds no display: that
    // counts as no display unless they were asked for (`requested`), as tests do.
    static std::string displayProblem(const std::string& driver, bool requested);

private:
    Size windowSizeForDisplay() const;
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);
    void dispatchBackKey();

    Application& application_;
    SDL_Window* window_ = nullptr;
    PointerTouch pointer_;
    AppLifecycle lifecycle_;
    bool quit_ = false;
};

} // namespace e2d
