// Reading the game's own launch arguments.
#include "app/LaunchRequest.h"

#include <cstdlib>

#include "engine/base/Log.h"

namespace kt_game_skyrift {

namespace {

// A whole number from 1 up, nothing else in the text.
bool parsePositive(const std::string& text, int& out) {
    if (text.empty() || text.size() > 6) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    int value = std::atoi(text.c_str());
    if (value < 1) return false;
    out = value;
    return true;
}

} // namespace

bool LaunchRequest::parseLevel(const std::string& text, int& galaxyId, int& level) {
    size_t dash = text.find('-');
    if (dash == std::string::npos) return false;
    int g = 0;
    int l = 0;
    if (!parsePositive(text.substr(0, dash), g) || !parsePositive(text.substr(dash + 1), l)) return false;
    galaxyId = g;
    level = l;
    return true;
}

LaunchRequest LaunchRequest::fromOptions(const e2d::LaunchOptions& options,
                                         const std::string& fallbackAssets) {
    LaunchRequest request;
    if (options.hasGameFlag(LEVEL_FLAG)) {
        const std::string text = options.gameValue(LEVEL_FLAG);
        if (parseLevel(text, request.galaxyId, request.level)) {
            request.levelGiven = true;
        } else {
            e2d::logTagged("app", "%s \"%s\" is not galaxy-level (e.g. 1-3); opening 1-1", LEVEL_FLAG,
                           text.c_str());
        }
    }
    request.assetsDir = options.gameValue(ASSETS_FLAG);
    if (request.assetsDir.empty()) {
        const char* fromEnv = std::getenv(ASSETS_ENV);
        request.assetsDir = fromEnv && *fromEnv ? fromEnv : fallbackAssets;
    }
    request.dataDir = options.gameValue(DATA_DIR_FLAG);
    return request;
}

} // namespace kt_game_skyrift
