// Application: start-up order and the headless loop; the window loop is WindowLoop.
#include "engine/app/Application.h"

#include <cassert>

#include "engine/app/Director.h"
#include "engine/app/ScreenCapture.h"
#include "engine/app/View.h"
#include "engine/app/WindowLoop.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Renderer.h"

namespace e2d {

Application* Application::instance_ = nullptr;

Application::Application() {
    assert(!instance_ && "only one Application at a time");
    instance_ = this;
}

Application::~Application() {
    if (instance_ == this) instance_ = nullptr;
}

Application* Application::getInstance() {
    return instance_;
}

int Application::run(int argc, const char* const* argv) {
    return run(LaunchOptions::parse(argc, argv));
}

int Application::run(const LaunchOptions& options) {
    options_ = options;
    Random::seed(options_.seed.value_or(Random::DEFAULT_SEED));
    initGLContextAttrs();
    const int status = options_.headless ? runHeadless() : runWindowed();
    Director::destroyInstance();
    return status;
}

bool Application::launch() {
    if (applicationDidFinishLaunching()) return true;
    logTagged("app", "the launch hook failed; ending");
    return false;
}

// Virtual clock: every frame is exactly one animation interval, with no
// sleeping, so a run with a fixed seed replays the same way each time.
int Application::runHeadless() {
    Director* director = Director::getInstance();
    if (!director->getView()) director->setView(View::create(DEFAULT_TITLE));
    if (!launch()) return 1;
    const int frames = options_.frameLimit();
    for (int frame = 0; frame < frames && !director->isEnding(); ++frame)
        director->mainLoop(static_cast<float>(director->getAnimationInterval()));
    const bool captured = writeScreenshot();
    return captured ? 0 : 1;
}

int Application::runWindowed() {
    WindowLoop loop(*this);
    const int status = playInWindow(loop);
    // The renderer goes before the window it draws into, however the run ended:
    // the loop's destructor closes the window.
    Director::destroyInstance();
    return status;
}

int Application::playInWindow(WindowLoop& loop) {
    if (!loop.open(DEFAULT_TITLE)) return 1;
    if (!launch()) return 1;
    // The launch hook may have replaced the view with one of its own title.
    if (View* view = Director::getInstance()->getView()) loop.setTitle(view->getTitle().c_str());
    loop.run(options_.frameLimit(), !options_.screenshotPath.empty());
    return writeScreenshot() ? 0 : 1;
}

bool Application::writeScreenshot() {
    if (options_.screenshotPath.empty()) return true;
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer || !ScreenCapture::saveLastFrame(*renderer, options_.screenshotPath)) {
        logTagged("app", "could not write the screenshot to %s", options_.screenshotPath.c_str());
        return false;
    }
    logTagged("app", "screenshot written to %s", options_.screenshotPath.c_str());
    return true;
}

} // namespace e2d
