// Director: scene stack, per-frame services and the frame step.
#include "engine/app/Director.h"

#include "engine/app/DirectorNodeRuntime.h"

#include <cassert>
#include <climits>

#include "engine/action/ActionManager.h"
#include "engine/app/Scheduler.h"
#include "engine/app/View.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Ref.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace e2d {

// Scene changes are only recorded when asked for: the stack calls edit sceneStack_ and leave the
// target in nextScene_, and the scene step in mainLoop() performs the exit and the enter. That
// step relies on two kinds of reference, one per stack entry and one for runningScene_, so stack
// edits never free the scene that is still running. The renderer is built on demand and rebuilt
// when a headless surface no longer fits the view. Teardown runs in a fixed order, because scene
// clean-up still uses the services.
Director* Director::instance_ = nullptr;

Director* Director::getInstance() {
    // Nothing run by the constructor may call getInstance(): instance_ is set only after the
    // constructor returns, so such a call would start building another director.
    if (!instance_) instance_ = new Director();
    return instance_;
}

void Director::destroyInstance() {
    if (!instance_) {
        AutoreleasePool::getInstance().clear();
        return;
    }
    // Tasks posted for the old state run against it, not against the fresh one.
    MainThreadQueue::getInstance().drain();
    // The pointer is cleared after the delete, so clean-up code that calls getInstance() during
    // teardown still reaches this director instead of creating a new one.
    delete instance_;
    instance_ = nullptr;
}

Director::Director()
    : scheduler_(new Scheduler()), actionManager_(new ActionManager()),
      eventDispatcher_(new EventDispatcher()) {
    // Also what links the runtime in wherever the director is linked.
    DirectorNodeRuntime::installOnce();
    // The lambda captures the manager itself, not the director. The scheduler therefore has to go
    // before the manager does, which is the order the destructor keeps.
    ActionManager* actions = actionManager_;
    scheduler_->scheduleUpdate([actions](float dt) { actions->update(dt); }, actionManager_, INT_MIN, false);
}

// Scenes leave while every service is still there, since their clean-up talks
// to all of them; nodes released after that find the pointers cleared.
Director::~Director() {
    purgeScenes();
    // Drained while the services still exist, so objects whose last reference was in the pool are
    // destroyed before the dispatcher and the scheduler go.
    AutoreleasePool::getInstance().clear();
    afterDraw_.clear();
    delete renderer_;
    renderer_ = nullptr;
    eventDispatcher_->removeAllEventListeners();
    delete eventDispatcher_;
    eventDispatcher_ = nullptr;
    scheduler_->unscheduleAll();
    delete scheduler_;
    scheduler_ = nullptr;
    delete actionManager_;
    actionManager_ = nullptr;
    safeRelease(view_);
}

// ---- view ---------------------------------------------------------------------------

void Director::setView(View* view) {
    if (view == view_) return;
    // Retaining before releasing keeps the new view alive even if the old one held the last
    // reference to it. A null view just detaches the current one.
    if (view) view->retain();
    safeRelease(view_);
    view_ = view;
}

Size Director::getWinSize() const {
    if (view_) return view_->getDesignResolutionSize();
    return Size(View::DEFAULT_DESIGN_WIDTH, View::DEFAULT_DESIGN_HEIGHT);
}

Size Director::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : getWinSize();
}

Vec2 Director::getVisibleOrigin() const {
    return view_ ? view_->getVisibleOrigin() : Vec2::ZERO;
}

// ---- scenes -------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    assert(scene && "runWithScene: null scene");
    assert(sceneStack_.empty() && "runWithScene: a scene is already running; use replaceScene");
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    assert(scene && "replaceScene: null scene");
    if (!scene) return;
    if (sceneStack_.empty()) {
        pushScene(scene);
        return;
    }
    // Retain comes before release so that replacing the top scene with itself is harmless: a count
    // of 1 goes to 2 and back to 1, never through 0. Only the top entry changes; scenes suspended
    // below it stay.
    scene->retain();
    sceneStack_.back()->release();
    sceneStack_.back() = scene;
    sendCleanupToScene_ = true;
    nextScene_ = scene;
}

void Director::pushScene(Scene* scene) {
    assert(scene && "pushScene: null scene");
    if (!scene) return;
    scene->retain();
    sceneStack_.push_back(scene);
    // The scene being covered must keep its actions and schedules for its return, so the coming
    // switch exits it without cleanup.
    sendCleanupToScene_ = false;
    nextScene_ = scene;
}

void Director::popScene() {
    assert(!sceneStack_.empty() && "popScene: no scene to pop");
    if (sceneStack_.empty()) return;
    // A running popped scene lives on through the running reference until the switch.
    sceneStack_.back()->release();
    sceneStack_.pop_back();
    // With nothing left to return to, no switch is set up. The popped scene stays the running one
    // until the next mainLoop() sees ending_ and purges it.
    if (sceneStack_.empty()) {
        end();
        return;
    }
    sendCleanupToScene_ = true;
    nextScene_ = sceneStack_.back();
}

void Director::applyPendingScene() {
    if (nextScene_) setNextScene();
}

// The stack holds one reference to each of its scenes, and the running scene
// one of its own, so a replaced or popped scene lives until it has exited.
void Director::setNextScene() {
    Scene* next = nextScene_;
    // Cleared before any scene callback runs, so a change requested from onExit() or onEnter() is
    // kept as a new pending change for the next scene step.
    nextScene_ = nullptr;
    // Reached when changes cancel out: with A running, pushing B and popping it before the step
    // leaves nextScene_ at A, so A neither exits nor enters again.
    if (next == runningScene_) return;
    // This becomes the running reference. It is taken before the old scene exits, so the next
    // scene survives whatever the exit callbacks do to the stack.
    next->retain();
    if (runningScene_) {
        Scene* leaving = runningScene_;
        runningScene_ = nullptr;
        exitScene(leaving, sendCleanupToScene_);
        leaving->release();
    }
    runningScene_ = next;
    // The dispatcher gets its new root before onEnter(), so events sent while the scene enters
    // already work against that scene.
    eventDispatcher_->setSceneRoot(runningScene_);
    runningScene_->onEnter();
    runningScene_->onEnterTransitionDidFinish();
}

void Director::exitScene(Scene* scene, bool cleanup) {
    scene->onExitTransitionDidStart();
    scene->onExit();
    if (cleanup) scene->cleanup();
}

void Director::purgeScenes() {
    nextScene_ = nullptr;
    Scene* leaving = runningScene_;
    if (leaving) {
        runningScene_ = nullptr;
        eventDispatcher_->setSceneRoot(static_cast<Scene*>(nullptr));
        exitScene(leaving, true);
    }
    // Scenes suspended under the running one were never cleaned up.
    for (Scene* scene : sceneStack_) {
        // With A suspended under a running B, B has just exited with cleanup, so here only A is
        // cleaned up, while both lose their stack reference. The running reference to B is dropped
        // after the loop, which also covers a running scene that was already popped from the
        // stack.
        if (scene != leaving) scene->cleanup();
        scene->release();
    }
    if (leaving) leaving->release();
    sceneStack_.clear();
}

// ---- services ---------------------------------------------------------------------

Renderer* Director::getRenderer() {
    // A headless surface has a fixed pixel size, so a view resized from 480 x 800 to 720 x 1280
    // gets a new renderer here. Callers should ask again each time rather than keep the pointer.
    if (renderer_ && !windowRenderer_ && view_ &&
        !(renderer_->getOutputPixelSize() == view_->getFrameSize())) {
        delete renderer_;
        renderer_ = nullptr;
    }
    if (!renderer_) {
        const Size pixels = view_ ? view_->getFrameSize() : Size::ZERO;
        renderer_ = Renderer::createHeadless(getWinSize(), pixels).release();
        if (!renderer_) logTagged("director", "no headless renderer; frames are not drawn");
    }
    return renderer_;
}

bool Director::createWindowRenderer(SDL_Window* window) {
    delete renderer_;
    renderer_ = Renderer::createForWindow(window, getWinSize()).release();
    // After a failure this is false and renderer_ is null, so the next getRenderer() falls back to
    // a headless one.
    windowRenderer_ = renderer_ != nullptr;
    return renderer_ != nullptr;
}

// ---- frame timing ---------------------------------------------------------------

void Director::setAnimationInterval(double seconds) {
    if (seconds <= 0) {
        logTagged("director", "animation interval %f ignored; keeping %f", seconds, animationInterval_);
        return;
    }
    animationInterval_ = seconds;
}

void Director::stopAnimation() {
    animationStopped_ = true;
}

void Director::startAnimation() {
    animationStopped_ = false;
}

void Director::end() {
    ending_ = true;
}

void Director::addAfterDrawCallback(std::function<void()> callback) {
    afterDraw_.push_back(std::move(callback));
}

void Director::mainLoop(float dt) {
    // Tested before the stopped state, so a director in the background can still finish. Later
    // calls come here again and find an empty stack.
    if (ending_) {
        purgeScenes();
        AutoreleasePool::getInstance().clear();
        return;
    }
    if (animationStopped_) {
        deltaTime_ = 0;
        return;
    }
    // A clock that steps backwards gives a frame of zero length: a dt of -0.01 reaches the
    // scheduler as 0.
    deltaTime_ = dt < 0 ? 0 : dt;
    scheduler_->update(deltaTime_);
    applyPendingScene();
    drawScene();
    // Counted before the callbacks, so one that runs after the first frame reads a total of 1.
    // Frames without a renderer count too.
    ++totalFrames_;
    runAfterDrawCallbacks();
    AutoreleasePool::getInstance().clear();
}

void Director::drawScene() {
    Renderer* renderer = getRenderer();
    if (!renderer) return;
    renderer->beginFrame();
    if (runningScene_) runningScene_->visit(*renderer, AffineTransform::identity(), false);
    renderer->endFrame();
}

// Callbacks added by a callback wait for the next frame.
void Director::runAfterDrawCallbacks() {
    if (afterDraw_.empty()) return;
    std::vector<std::function<void()>> callbacks;
    // The swap also keeps the loop off the member vector, which a callback's push_back could
    // reallocate.
    callbacks.swap(afterDraw_);
    for (auto& callback : callbacks)
        callback();
}

} // namespace e2d
