// HeadlessApp: boots the engine without a window for tests and tools.
//
// Construction tears down any previous director so every test starts clean,
// points the file search at the generated assets folder and gives the
// director a headless 480 x 800 view. Frames advance on a virtual clock of
// exactly 1/60 s each. Input is injected as the window loop would deliver it:
// touches at design coordinates (origin bottom-left, y up) through the event
// dispatcher, and the device back key as a key release. Destruction tears the
// director down again.
//
// Engine types only: this file is compiled into the engine's tests as well.
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "engine/base/Geometry.h"

namespace e2d {
class Director;
class Node;
class Scene;
class Touch;
} // namespace e2d

namespace e2d::test {

class HeadlessApp {
public:
    static constexpr float FRAME_SECONDS = 1.0f / 60.0f;

    // Search paths: the assets folder itself (resource root). Pass "" to keep
    // FileUtils as it is (tools that set their own root).
    HeadlessApp();
    explicit HeadlessApp(const std::string& assetsDir);
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    // The folder the tests' assets are generated into.
    static std::string defaultAssetsDir();

    Director& director() const;
    // Runs (or replaces the running scene with) `scene` and enters it at once,
    // without advancing a frame. Returns the scene.
    Scene* runScene(Scene* scene);
    Scene* runningScene() const;

    // Advances `frames` frames of 1/60 s each (update, scene change, draw, pool).
    void advance(int frames = 1);
    // Advances whole frames until at least `seconds` have passed.
    void advanceSeconds(float seconds);
    // Frames, each after a millisecond of real time for another thread or
    // process (a loopback server) to answer, until `done`; false once `limit`
    // of real time has passed without it.
    template <typename Done> bool advanceUntil(Done done, std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            advance(1);
        }
        return true;
    }

    // One finger (id 0 unless given), at design coordinates.
    void touchBegan(const Vec2& point, int id = 0);
    void touchMoved(const Vec2& point, int id = 0);
    void touchEnded(const Vec2& point, int id = 0);
    void touchCancelled(const Vec2& point, int id = 0);
    // Began then ended at the same point, with no frame in between.
    void tap(const Vec2& point);
    // Began at `from`, `steps` moves (one frame apart) to `to`, ended at `to`.
    void drag(const Vec2& from, const Vec2& to, int steps);
    // The device back key, released (what Escape or Backspace do in the window).
    void pressBack();

    // Draws the current scene and writes it as a PNG; false (and a log line) on failure.
    bool saveFrame(const std::string& path);
    // The centre of `node`'s content in design coordinates, for aiming touches.
    static Vec2 centerOf(const Node& node);

private:
    void dispatchTouch(int phase, const Vec2& point, int id);

    Touch* touch_ = nullptr;
};

} // namespace e2d::test
