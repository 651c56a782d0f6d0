// Director: owns the running scene, the per-frame services and the frame step.
//
// One frame (mainLoop) is: the scheduler's update (which first runs the
// functions posted to MainThreadQueue, then every schedule; actions run
// through it at the lowest priority), then the pending scene change, then the
// drawing of the running scene, then the one-shot after-draw callbacks, then
// the autorelease pool is drained. A scene change asked for from a callback
// takes effect at the scene step after the update, so the callback (and the
// rest of the update) still runs inside the old scene.
//
// Both main loops drive the director the same way; only the clock differs
// (real time in a window, a virtual clock that advances exactly one animation
// interval per frame headless).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Geometry.h"

struct SDL_Window;

namespace e2d {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class View;

class Director {
public:
    static Director* getInstance();
    // Destroys the director with its scenes, services, view and renderer and
    // drains the autorelease pool, so the next getInstance() starts from a
    // fresh state. Never from inside a frame.
    static void destroyInstance();
    // The same, named for what tests and tools use it for: a clean start.
    static void resetForTests() { destroyInstance(); }
    // False before the first getInstance() and after a reset, so destructors
    // can tidy up without building a director.
    static bool hasInstance() { return instance_ != nullptr; }

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // ---- view and design resolution --------------------------------------
    // The view is retained; nullptr until the application or the game gives one.
    View* getView() const { return view_; }
    void setView(View* view);
    // Design size (480 x 800 unless the view says otherwise).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Frame-rate and statistics overlays are not drawn; kept for the launch hook.
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }

    // ---- scenes ------------------------------------------------------------
    // The first scene; it becomes the running scene at the next scene step.
    void runWithScene(Scene* scene);
    // Swaps the running scene for `scene` at the next scene step (after the
    // update of the frame being run, or of the next frame); the old one
    // exits, is cleaned up and released before the new one enters.
    void replaceScene(Scene* scene);
    // Suspends the running scene (it exits without cleanup) under `scene`.
    void pushScene(Scene* scene);
    // Returns to the scene under the running one; popping the last one ends.
    void popScene();
    // Applies a pending scene change now. The frame step calls it once after
    // the update; tests call it to enter a scene at once.
    void applyPendingScene();
    Scene* getRunningScene() const { return runningScene_; }
    size_t getSceneStackSize() const { return sceneStack_.size(); }

    // ---- services ------------------------------------------------------------
    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }
    // Created on first use: headless at the view's frame size (or the design
    // size) unless createWindowRenderer() came first. A headless surface
    // follows a new frame size, as a window's renderer follows its window.
    Renderer* getRenderer();
    // Draws into an SDL window instead of an off-screen surface. False (the
    // renderer has said why) when the window cannot be drawn into.
    [[nodiscard]] bool createWindowRenderer(SDL_Window* window);

    // ---- frame timing ------------------------------------------------------------
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    // The dt of the frame being run (0 while stopped).
    float getDeltaTime() const { return deltaTime_; }
    uint64_t getTotalFrames() const { return totalFrames_; }
    // Stopped: frames neither update nor draw (the app is in the background).
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return !animationStopped_; }

    // Asks the loop to finish; the running scenes exit at the next frame.
    void end();
    bool isEnding() const { return ending_; }

    // One-shot: runs after the next frame has been drawn (screen capture).
    void addAfterDrawCallback(std::function<void()> callback);

    // One frame of `dt` seconds.
    void mainLoop(float dt);
    // Draws the running scene into the renderer without updating anything.
    void drawScene();

private:
    Director();
    ~Director();
    void setNextScene();
    void exitScene(Scene* scene, bool cleanup);
    void purgeScenes();
    void runAfterDrawCallbacks();

    static Director* instance_;

    View* view_ = nullptr;
    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    EventDispatcher* eventDispatcher_ = nullptr;
    Renderer* renderer_ = nullptr;
    bool windowRenderer_ = false;

    std::vector<Scene*> sceneStack_;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    bool sendCleanupToScene_ = false;

    double animationInterval_ = 1.0 / 60.0;
    float deltaTime_ = 0;
    uint64_t totalFrames_ = 0;
    bool animationStopped_ = false;
    bool ending_ = false;
    bool displayStats_ = false;
    std::vector<std::function<void()>> afterDraw_;
};

} // namespace e2d
