// The desktop entry point: the engine's options (--headless, --frames N,
// --screenshot PATH, --seed N) and the game's own (--level G-L, --assets DIR,
// --data-dir DIR), then the application runs until its window closes or the
// frame count is reached. The exit code is the application's.
#include "app/AppDelegate.h"
#include "app/LaunchRequest.h"
#include "engine/app/LaunchOptions.h"
#include "engine/io/FileUtils.h"

#ifndef SKYRIFT_DEFAULT_ASSETS
#define SKYRIFT_DEFAULT_ASSETS ""
#endif

int main(int argc, char** argv) {
    using namespace kt_game_skyrift;
    const e2d::LaunchOptions options = e2d::LaunchOptions::parse(argc, argv);
    LaunchRequest request = LaunchRequest::fromOptions(options, SKYRIFT_DEFAULT_ASSETS);
    e2d::FileUtils& files = e2d::FileUtils::getInstance();
    if (!request.assetsDir.empty()) files.setResourceRoot(request.assetsDir);
    if (!request.dataDir.empty()) files.setWritablePath(request.dataDir);
    AppDelegate app(std::move(request));
    return app.run(options);
}
