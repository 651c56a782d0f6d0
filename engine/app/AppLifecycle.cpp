// AppLifecycle: SDL's application events to the Application hooks, once per trip.
#include "engine/app/AppLifecycle.h"

#include <SDL2/SDL.h>

#include "engine/app/Application.h"
#include "engine/base/Log.h"

namespace e2d {

bool AppLifecycle::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
        enterBackground();
        return true;
    case SDL_APP_DIDENTERFOREGROUND:
        enterForeground();
        return true;
    // The work is done on the other notice of each pair: before leaving, and once back.
    case SDL_APP_DIDENTERBACKGROUND:
    case SDL_APP_WILLENTERFOREGROUND:
        return true;
    case SDL_APP_LOWMEMORY:
        logTagged("app", "the system is low on memory");
        application_.applicationDidReceiveMemoryWarning();
        return true;
    case SDL_APP_TERMINATING:
        logTagged("app", "the system is ending the application");
        application_.applicationWillTerminate();
        return true;
    default:
        return false;
    }
}

void AppLifecycle::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    application_.applicationDidEnterBackground();
}

void AppLifecycle::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    application_.applicationWillEnterForeground();
}

} // namespace e2d
