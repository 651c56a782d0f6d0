// Application: the game's hooks into the engine and the main loops that drive it.
//
// The game derives from Application, fills the hooks and calls run() from
// main(). run() seeds the shared random engine, asks the context hook for its
// attributes, gives the director a view, calls the launch hook, then drives
// frames: headless on a virtual clock (each frame exactly one animation
// interval, no sleeping) or in an SDL2 window on the real clock at the
// director's animation interval. In the window, the mouse is one finger,
// Escape and Backspace are the device back key, minimising and restoring the
// window are the background and foreground hooks, and closing it ends the run.
// On a phone, fingers are the touch and SDL's application events reach the
// lifecycle hooks (see PointerTouch and AppLifecycle).
#pragma once

#include <string>

#include "engine/app/LaunchOptions.h"

namespace e2d {

class WindowLoop;

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application being run, or nullptr outside run().
    static Application* getInstance();

    // Before the view exists: set View::setContextAttributes here.
    virtual void initGLContextAttrs() {}
    // The game sets itself up and runs its first scene; false ends the run.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The system is short of memory: drop what can be loaded again.
    virtual void applicationDidReceiveMemoryWarning() {}
    // The system is about to end the process: save what must survive.
    virtual void applicationWillTerminate() {}

    // Returns the process exit code (0 on a clean end).
    int run(int argc, const char* const* argv);
    int run(const LaunchOptions& options);
    const LaunchOptions& getLaunchOptions() const { return options_; }

    // The window title when the game's launch hook does not create a view.
    static constexpr const char* DEFAULT_TITLE = "Skyrift";

private:
    bool launch();
    int runHeadless();
    int runWindowed();
    int playInWindow(WindowLoop& loop);
    bool writeScreenshot();

    static Application* instance_;
    LaunchOptions options_;
};

} // namespace e2d
