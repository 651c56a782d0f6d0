/*
 * Runs the engine for a test by calling the Director directly: scenes are entered at once, frames
 * advance by a fixed step, and input goes straight to the event dispatcher. Each touch call ends
 * in dispatchTouch, which holds one Touch from its beginning to its end. As the director is shared
 * by the process, constructing or destroying a HeadlessApp resets it, so two must not be alive
 * together.
 */
#include "support/HeadlessApp.h"

#include "engine/app/Director.h"
#include "engine/app/ScreenCapture.h"
#include "engine/app/View.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventKeyboard.h"
#include "engine/event/EventTouch.h"
#include "engine/event/Touch.h"
#include "engine/event/TouchFilter.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace e2d::test {

namespace {
// These values index the table of event codes in dispatchTouch, so both must keep the same order.
enum Phase { BEGAN, MOVED, ENDED, CANCELLED };
} // namespace

HeadlessApp::HeadlessApp() : HeadlessApp(defaultAssetsDir()) {}

HeadlessApp::HeadlessApp(const std::string& assetsDir) {
    Director::resetForTests();
    if (!assetsDir.empty()) {
        FileUtils::getInstance().setResourceRoot(assetsDir);
        FileUtils::getInstance().setSearchPaths({""});
    }
    Director* director = Director::getInstance();
    director->setView(View::create("headless"));
}

HeadlessApp::~HeadlessApp() {
    // A test may end with the finger still down, so the held Touch is let go here.
    safeRelease(touch_);
    Director::resetForTests();
}

std::string HeadlessApp::defaultAssetsDir() {
#ifdef SKYRIFT_ASSETS_DIR
    return SKYRIFT_ASSETS_DIR;
#else
    return "assets";
#endif
}

Director& HeadlessApp::director() const {
    return *Director::getInstance();
}

Scene* HeadlessApp::runScene(Scene* scene) {
    Director* director = Director::getInstance();
    // A scene on the stack counts even while none is running; only a director with neither is
    // started with runWithScene.
    if (director->getRunningScene() || director->getSceneStackSize() > 0)
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    // Makes the change now; otherwise the scene would still be pending when the caller goes on.
    director->applyPendingScene();
    return scene;
}

Scene* HeadlessApp::runningScene() const {
    return Director::getInstance()->getRunningScene();
}

void HeadlessApp::advance(int frames) {
    Director* director = Director::getInstance();
    for (int i = 0; i < frames; ++i)
        director->mainLoop(FRAME_SECONDS);
}

// With 60 frames a second, 0.5 s gives 30 + 0.999, cut to 30 frames, and 0.51 s gives 30.6 +
// 0.999, cut to 31. Adding a full 1 would give exact multiples a frame too many.
void HeadlessApp::advanceSeconds(float seconds) {
    // Whole frames, rounding a hair below a frame boundary up to it.
    const int frames = static_cast<int>(seconds / FRAME_SECONDS + 0.999f);
    advance(frames);
}

void HeadlessApp::dispatchTouch(int phase, const Vec2& point, int id) {
    static constexpr EventTouch::EventCode codes[] = {
        EventTouch::EventCode::BEGAN, EventTouch::EventCode::MOVED, EventTouch::EventCode::ENDED,
        EventTouch::EventCode::CANCELLED};
    Vec2 admitted = point;
    // The filter may move the point, hence the copy, or refuse it. A refused touch leaves touch_
    // as it was and sends no event. A new touch is not judged against the one before it, so it
    // passes null.
    if (!TouchFilter::admit(codes[phase], admitted, phase == BEGAN ? nullptr : touch_,
                            Director::getInstance()->getWinSize())) {
        return;
    }
    // A move or an end with no finger down gets a Touch of its own. A second beginning drops the
    // held Touch without sending a cancel, whatever the ids: one finger at a time.
    if (phase == BEGAN || !touch_) {
        safeRelease(touch_);
        touch_ = new Touch();
    }
    touch_->setTouchInfo(id, admitted.x, admitted.y);
    EventTouch event(codes[phase], {touch_});
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    // Released only after the dispatch, because the listeners still use it.
    if (phase == ENDED || phase == CANCELLED) safeRelease(touch_);
}

void HeadlessApp::touchBegan(const Vec2& point, int id) {
    dispatchTouch(BEGAN, point, id);
}
void HeadlessApp::touchMoved(const Vec2& point, int id) {
    dispatchTouch(MOVED, point, id);
}
void HeadlessApp::touchEnded(const Vec2& point, int id) {
    dispatchTouch(ENDED, point, id);
}
void HeadlessApp::touchCancelled(const Vec2& point, int id) {
    dispatchTouch(CANCELLED, point, id);
}

void HeadlessApp::tap(const Vec2& point) {
    touchBegan(point);
    touchEnded(point);
}

// From x 0 to 100 in 4 steps, the moves go to 25, 50, 75 and 100, each after a frame; the end
// follows the last move in the same frame. With 0 steps it begins at one point and ends at the
// other.
void HeadlessApp::drag(const Vec2& from, const Vec2& to, int steps) {
    touchBegan(from);
    for (int i = 1; i <= steps; ++i) {
        advance(1);
        touchMoved(from + (to - from) * (static_cast<float>(i) / steps));
    }
    touchEnded(to);
}

void HeadlessApp::pressBack() {
    EventKeyboard event(EventKeyboard::KeyCode::KEY_BACK, false);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

bool HeadlessApp::saveFrame(const std::string& path) {
    Director* director = Director::getInstance();
    // Draws without advancing the clock, so the picture shows the scene as the test left it.
    director->drawScene();
    Renderer* renderer = director->getRenderer();
    if (!renderer || !ScreenCapture::saveLastFrame(*renderer, path)) {
        logTagged("test", "could not save the frame to %s", path.c_str());
        return false;
    }
    return true;
}

// The middle is taken in the node's own space, (50, 20) for a 100 x 40 node, and then converted,
// so the node's place in the scene is accounted for.
Vec2 HeadlessApp::centerOf(const Node& node) {
    const Size size = node.getContentSize();
    return node.convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

} // namespace e2d::test
