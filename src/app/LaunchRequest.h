// What the desktop command line asks of the game itself, beyond the engine's
// own options: where the content and the saves live, and which level to open.
//
//   --level G-L     open level L of galaxy G (default 1-1)
//   --assets DIR    the content folder (else $SKYRIFT_ASSETS, else the build's)
//   --data-dir DIR  the folder of the key-value store and settings file
//                   (else the engine's writable folder)
//
// A malformed value is logged and the default is kept.
#pragma once

#include <string>

#include "engine/app/LaunchOptions.h"

namespace kt_game_skyrift {

struct LaunchRequest {
    static constexpr const char* LEVEL_FLAG = "--level";
    static constexpr const char* ASSETS_FLAG = "--assets";
    static constexpr const char* DATA_DIR_FLAG = "--data-dir";
    static constexpr const char* ASSETS_ENV = "SKYRIFT_ASSETS";

    int galaxyId = 1;
    int level = 1;
    // True when the command line named the level.
    bool levelGiven = false;
    // Empty: leave the engine's resource root alone.
    std::string assetsDir;
    std::string dataDir;

    // `fallbackAssets` is used when neither the flag nor the variable is set.
    static LaunchRequest fromOptions(const e2d::LaunchOptions& options,
                                     const std::string& fallbackAssets = "");
    // "G-L" with both parts whole numbers from 1; false leaves the outputs alone.
    [[nodiscard]] static bool parseLevel(const std::string& text, int& galaxyId, int& level);
};

} // namespace kt_game_skyrift
