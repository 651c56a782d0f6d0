// The game's hooks into the engine: the drawing-context attributes, the
// launch (view, design resolution, search paths, frame timing, settings,
// first scene), and the application's lifecycle: in the background a level
// in play waits under its pause popup, frames, music and effects stop and the
// profile is written out; back in front frames and the sound that was
// playing go on (the level stays paused until the player resumes it); short
// of memory, the pictures and sounds no screen holds are let go; before the
// process ends, the profile is written out.
#pragma once

#include <string>
#include <vector>

#include "app/LaunchRequest.h"
#include "engine/app/Application.h"
#include "engine/app/ContextAttributes.h"

namespace kt_game_skyrift {

class AppDelegate : public e2d::Application {
public:
    static constexpr const char* VIEW_TITLE = "My Game";
    static constexpr float DESIGN_WIDTH = 480;
    static constexpr float DESIGN_HEIGHT = 800;
    static constexpr double FRAME_INTERVAL = 1.0 / 60.0;

    explicit AppDelegate(LaunchRequest request = {});

    // 16-bit colour without alpha, 16-bit depth, 8-bit stencil.
    static e2d::ContextAttributes contextAttributes();
    // The folders content is looked up in, in lookup order: the first folder
    // holding a name wins.
    static const std::vector<std::string>& searchPaths();

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationDidReceiveMemoryWarning() override;
    void applicationWillTerminate() override;

    const LaunchRequest& getLaunchRequest() const { return request_; }

protected:
    // Builds and runs the first scene; false when there is nothing to show.
    virtual bool runFirstScene();

private:
    LaunchRequest request_;
    // The music was playing when the app left (after the game's own pause had its say).
    bool musicToResume_ = false;
};

} // namespace kt_game_skyrift
