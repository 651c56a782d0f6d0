// AppLifecycle: the application's trips to the background and back, and the
// system's other notices (low memory, the process about to be ended), turned
// into the Application's hooks.
//
// A phone sends SDL's application events: the background hook runs when the
// app is about to go (so the game saves before the system may freeze or kill
// it), the foreground hook when it is fully back (its drawing surface is
// there again). A desktop window that is minimised or loses the focus goes
// the same way through enterBackground/enterForeground. Several notices of
// one trip (a phone minimises its window and sends the application events)
// make one call each way.
//
// Depends on SDL2's event types and the Application hooks.
#pragma once

union SDL_Event;

namespace e2d {

class Application;

class AppLifecycle {
public:
    explicit AppLifecycle(Application& application) : application_(application) {}

    // True when the event was one of SDL's application events.
    bool handle(const SDL_Event& event);

    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return inBackground_; }

private:
    Application& application_;
    bool inBackground_ = false;
};

} // namespace e2d
