// What the desktop command line asks of the game itself, beyond the engine's
// own options: where the content and the saves live, which level to open and
// whether this run is silent.
//
//   --level G-L     open level L of galaxy G straight away (a developer
//                   shortcut past the loading screen, menu and map)
//   --assets DIR    the content folder (else $SKYRIFT_ASSETS, else the one
//                   found from the executable: see contentBesideExecutable)
//   --data-dir DIR  the folder of the key-value store and settings file
//                   (else the engine's writable folder)
//   --mute          sound effects and music off for this run (not saved)
//
// parseCommandLine reads the whole command line, the engine's options
// included, with CLI11; relative folders are made absolute against the
// working folder, so they name the same place whatever the engine's file
// look-up does with them.
#pragma once

#include <string>
#include <vector>

#include "app/CommandLineParser.h"
#include "engine/app/LaunchOptions.h"

namespace kt_game_skyrift {

struct LaunchCommand;

struct LaunchRequest {
    static constexpr const char* PROGRAM = "skyrift";
    static constexpr const char* LEVEL_FLAG = "--level";
    static constexpr const char* ASSETS_FLAG = "--assets";
    static constexpr const char* DATA_DIR_FLAG = "--data-dir";
    static constexpr const char* MUTE_FLAG = "--mute";
    static constexpr const char* FULLSCREEN_FLAG = "--fullscreen";
    static constexpr const char* ASSETS_ENV = "SKYRIFT_ASSETS";
    // The controls of the window, shown under the options by --help.
    static constexpr const char* CONTROLS =
        "Controls in the window:\n"
        "  mouse (left button)        the finger: tap, drag to steer the craft\n"
        "  arrows, WASD / left stick  steer the craft at full finger speed; in menus, move the focus\n"
        "  Enter, Space / A           press the focused button; in play, lift the finger (slow mode),\n"
        "                             then press the pause button\n"
        "  Escape, Backspace / B      the back key (closes the popup on top, pauses a level)\n"
        "  F11                        full screen on and off (the window can be resized too)";

    int galaxyId = 1;
    int level = 1;
    // True when the command line named the level.
    bool levelGiven = false;
    // Empty: leave the engine's resource root alone.
    std::string assetsDir;
    std::string dataDir;
    bool mute = false;

    // Where a command line finds what it does not say itself.
    struct Environment {
        // $SKYRIFT_ASSETS; empty counts as unset.
        std::string assetsFromEnv;
        // The content found from the executable (contentBesideExecutable).
        std::string fallbackAssets;
        // Relative folders are taken from here; empty keeps them relative.
        std::string workingDir;
        // The platform itself gives the content root (a phone's package):
        // nothing found here is then no fault.
        bool platformContent = false;
    };

    // `arguments` exclude the program name.
    static LaunchCommand parseCommandLine(const std::vector<std::string>& arguments,
                                          const Environment& environment);

    // The engine's options as split off by the engine's own reader (tests, tools).
    // `fallbackAssets` is used when neither the flag nor the variable is set.
    static LaunchRequest fromOptions(const e2d::LaunchOptions& options,
                                     const std::string& fallbackAssets = "");
    // "G-L" with both parts whole numbers from 1; false leaves the outputs alone.
    [[nodiscard]] static bool parseLevel(const std::string& text, int& galaxyId, int& level);
    // Empty when `assetsDir` holds the game's content; otherwise what is wrong, in one line.
    static std::string checkContentFolder(const std::string& assetsDir);
    // The content that goes with an executable in `executableFolder`: an
    // installed tree's <prefix>/share/skyrift beside <prefix>/bin, else (a
    // developer's build tree) the assets folder beside the executable. Empty
    // when neither holds the game's content.
    static std::string contentBesideExecutable(const std::string& executableFolder);
};

// A parsed command line: start with `options` and `request` when
// outcome.proceed, else print and leave with outcome.exitCode.
struct LaunchCommand {
    ParseOutcome outcome;
    e2d::LaunchOptions options;
    LaunchRequest request;
};

} // namespace kt_game_skyrift
