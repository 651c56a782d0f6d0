// The game's hooks into the engine: the drawing-context attributes, the
// launch (view, design resolution, search paths, frame timing, settings,
// first scene), and pausing everything in the background.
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

    const LaunchRequest& getLaunchRequest() const { return request_; }

protected:
    // Builds and runs the first scene; false when there is nothing to show.
    virtual bool runFirstScene();

private:
    LaunchRequest request_;
};

} // namespace kt_game_skyrift
