// WindowLoop: the desktop frame loop in an SDL2 window on the real clock.
//
// The window can be resized and made full screen (F11, or --fullscreen);
// the design area is letterboxed on whatever size it has (View, Renderer),
// and the last windowed size is remembered in the key-value store for the
// next run. Input is turned into what a phone would send: the left mouse
// button or the first finger on a touch screen is one finger (touch began,
// moved, ended in design points, see PointerTouch), keys and gamepads become
// key events (KeyboardInput, GamepadInput; Escape, Backspace and the
// gamepad's B are the device back key), minimising the window or taking the
// focus away sends the application to the background (restoring or focusing
// it brings it back), as SDL's application events do on a phone (see
// AppLifecycle), and closing the window ends the run.
#pragma once

#include <string>

#include "engine/app/AppLifecycle.h"
#include "engine/app/GamepadInput.h"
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

    // Keys of the key-value store holding the last windowed size.
    static constexpr const char* WIDTH_KEY = "e2d_window_width";
    static constexpr const char* HEIGHT_KEY = "e2d_window_height";
    // The smallest window the game is still readable in.
    static constexpr int MIN_WIDTH = 240;
    static constexpr int MIN_HEIGHT = 400;

    // Opens the window at the remembered size, else at the design size
    // scaled to fit the display (or over the whole display with the game flag
    // --fullscreen) and gives the director a view and a renderer for it.
    // False (and one log line saying why) if there is no display or SDL
    // cannot open or draw into the window.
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
    // The remembered size when it is sane and fits the display, else none (zero).
    Size rememberedSize() const;
    void rememberSize(int width, int height);
    void toggleFullscreen();
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);

    Application& application_;
    SDL_Window* window_ = nullptr;
    PointerTouch pointer_;
    AppLifecycle lifecycle_;
    GamepadInput gamepads_;
    bool sizeChanged_ = false;
    bool quit_ = false;
};

} // namespace e2d
