// LaunchOptions: what the command line asks of a run.
#include "engine/app/LaunchOptions.h"

#include <algorithm>
#include <charconv>

#include "engine/base/Log.h"

namespace e2d {

namespace {

// Command-line arguments are read left to right into a LaunchOptions: the engine's own flags set
// fields, and everything else is kept in order as game arguments. Bad or missing values are logged
// and leave the field as it was, so parsing never fails. The game then looks up its own flags in
// what was kept.
template <typename T> bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, out);
    // The whole text must be used up: for "12x" from_chars succeeds but stops at the x, so the
    // number is refused, as is an empty text.
    return error == std::errc() && ptr == end;
}

void parseFrames(const std::string& text, LaunchOptions& options) {
    int frames = 0;
    if (parseNumber(text, frames) && frames > 0) {
        options.frames = frames;
        return;
    }
    logTagged("launch", "--frames needs a positive whole number, got \"%s\"; ignored", text.c_str());
}

void parseSeed(const std::string& text, LaunchOptions& options) {
    uint32_t seed = 0;
    // Parsing into 32 unsigned bits rejects both "-1" and "4294967296".
    if (parseNumber(text, seed)) {
        options.seed = seed;
        return;
    }
    logTagged("launch", "--seed needs a whole number 0..4294967295, got \"%s\"; ignored", text.c_str());
}

} // namespace

LaunchOptions LaunchOptions::parse(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i] ? argv[i] : "");
    return parse(arguments);
}

// `arguments` excludes the program name.
LaunchOptions LaunchOptions::parse(const std::vector<std::string>& arguments) {
    LaunchOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A flag that ends the line is caught before the branches below, so their ++i always stays
        // in range.
        const bool takesValue = argument == "--frames" || argument == "--screenshot" || argument == "--seed";
        if (argument == "--headless") {
            options.headless = true;
        } else if (takesValue && i + 1 >= arguments.size()) {
            logTagged("launch", "%s needs a value; ignored", argument.c_str());
        } else if (argument == "--frames") {
            parseFrames(arguments[++i], options);
        } else if (argument == "--seed") {
            parseSeed(arguments[++i], options);
        } else if (argument == "--screenshot") {
            options.screenshotPath = arguments[++i];
        } else {
            options.gameArguments.push_back(argument);
        }
    }
    return options;
}

int LaunchOptions::frameLimit() const {
    // An explicit count wins over the headless default.
    if (frames) return *frames;
    return headless ? DEFAULT_HEADLESS_FRAMES : -1;
}

bool LaunchOptions::hasGameFlag(const std::string& flag) const {
    return std::find(gameArguments.begin(), gameArguments.end(), flag) != gameArguments.end();
}

std::string LaunchOptions::gameValue(const std::string& flag, const std::string& fallback) const {
    auto it = std::find(gameArguments.begin(), gameArguments.end(), flag);
    // The first match counts, and the argument after it is returned as it stands: "--level 3"
    // gives "3".
    if (it == gameArguments.end() || it + 1 == gameArguments.end()) return fallback;
    return *(it + 1);
}

} // namespace e2d
