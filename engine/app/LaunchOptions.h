// LaunchOptions: what the command line asks of a run.
//
//   --headless         no window: draw off-screen on a virtual clock
//   --frames N         run N frames, then end (a window runs until closed)
//   --screenshot PATH  after the last frame, write what the window would show as a PNG
//   --seed N           seed the shared random engine
// Everything else is kept, in order, for the game (e.g. "--level 1-3").
// A malformed value is logged and the option keeps its default.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2d {

struct LaunchOptions {
    // Headless runs without --frames stop after this many (ten seconds at 60 Hz).
    static constexpr int DEFAULT_HEADLESS_FRAMES = 600;

    bool headless = false;
    // Unset: forever in a window, DEFAULT_HEADLESS_FRAMES headless.
    std::optional<int> frames;
    std::string screenshotPath;
    std::optional<uint32_t> seed;
    std::vector<std::string> gameArguments;

    static LaunchOptions parse(int argc, const char* const* argv);
    static LaunchOptions parse(const std::vector<std::string>& arguments);

    // Frames to run, or -1 for "until the loop ends".
    int frameLimit() const;
    // True when `flag` is among the game's arguments.
    bool hasGameFlag(const std::string& flag) const;
    // The argument after `flag` among the game's arguments, or `fallback`.
    std::string gameValue(const std::string& flag, const std::string& fallback = "") const;
};

} // namespace e2d
