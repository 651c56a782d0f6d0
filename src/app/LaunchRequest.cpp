// Reading the game's launch arguments.
#include "app/LaunchRequest.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "data/AppConst.h"
#include "engine/base/Log.h"

namespace kt_game_skyrift {

namespace {

// A whole number from 1 up, nothing else in the text.
bool parsePositive(const std::string& text, int& out) {
    // Six digits at most keeps the value within 999999, so atoi below cannot overflow an int.
    if (text.empty() || text.size() > 6) return false;
    for (char c : text) {
        // atoi would stop quietly at a stray character and read "3x" as 3, so anything but digits
        // is refused first, signs and blanks included.
        if (c < '0' || c > '9') return false;
    }
    int value = std::atoi(text.c_str());
    if (value < 1) return false;
    // Written only on success; parseLevel() and its callers count on a failure leaving their
    // values alone.
    out = value;
    return true;
}

// The files without which no screen of the game can be built.
const std::vector<std::string>& contentMarkers() {
    static const std::vector<std::string> markers = {
        std::string("data/") + AppConst::CRAFT_DATA,
        std::string("data/") + AppConst::BULLET_DATA,
        std::string("data/") + AppConst::BOSS_DATA,
        "data/galaxy.json",
    };
    return markers;
}

// The variables CLI11 writes into while parsing. The defaults of `frames` (0) and `seed` (-1) lie
// outside the ranges their validators accept, so they mean "not given". The seed is 64 bits wide
// to hold both -1 and the full range of uint32_t.
struct GameFlags {
    bool headless = false;
    int frames = 0;
    std::string screenshot;
    int64_t seed = -1;
    std::string level;
    std::string assets;
    std::string dataDir;
    bool mute = false;
    bool fullscreen = false;
};

// The options keep references to the fields of `flags`, so `flags` must still exist when the
// parser runs. Folders get no check here, because the content folder is known only after the
// fallbacks have been tried.
void describeOptions(CLI::App& app, GameFlags& flags) {
    app.add_flag("--headless", flags.headless, "Run without a window, on a virtual clock");
    app.add_option("--frames", flags.frames, "Run N frames, then end")
        ->check(CommandLineParser::wholeNumber(1, 1000000000));
    app.add_option("--screenshot", flags.screenshot, "After the last frame, write it as a PNG file");
    app.add_option("--seed", flags.seed, "Seed the shared random engine")
        ->check(CommandLineParser::wholeNumber(0, UINT32_MAX));
    app.add_option(LaunchRequest::LEVEL_FLAG, flags.level, "Open level G-L at once (developer shortcut)")
        ->check(CommandLineParser::levelValidator());
    app.add_option(LaunchRequest::ASSETS_FLAG, flags.assets, "The content folder (else $SKYRIFT_ASSETS)");
    app.add_option(LaunchRequest::DATA_DIR_FLAG, flags.dataDir, "The folder of saves and settings");
    app.add_flag(LaunchRequest::MUTE_FLAG, flags.mute, "Sound effects and music off for this run");
    app.add_flag(LaunchRequest::FULLSCREEN_FLAG, flags.fullscreen, "Open the window over the whole display");
    app.footer(LaunchRequest::CONTROLS);
}

e2d::LaunchOptions engineOptions(const GameFlags& flags, const std::string& workingDir) {
    e2d::LaunchOptions options;
    options.headless = flags.headless;
    // Without --frames the engine's own default stays in place.
    if (flags.frames > 0) options.frames = flags.frames;
    options.screenshotPath = CommandLineParser::absoluteFrom(flags.screenshot, workingDir);
    // 0 is a valid seed, hence >= 0. The cast loses nothing, as the validator stops at UINT32_MAX.
    if (flags.seed >= 0) options.seed = static_cast<uint32_t>(flags.seed);
    // The window loop reads this one among the game's arguments.
    if (flags.fullscreen) options.gameArguments.push_back(LaunchRequest::FULLSCREEN_FLAG);
    return options;
}

} // namespace

bool LaunchRequest::parseLevel(const std::string& text, int& galaxyId, int& level) {
    // Splits at the first dash: "2-5" gives galaxy 2 and level 5, while "1-3-2" leaves "3-2" for
    // the level and fails.
    size_t dash = text.find('-');
    if (dash == std::string::npos) return false;
    int g = 0;
    int l = 0;
    // Both parts go into locals first, so "2-x" does not change galaxyId on its way to failing.
    if (!parsePositive(text.substr(0, dash), g) || !parsePositive(text.substr(dash + 1), l)) return false;
    galaxyId = g;
    level = l;
    return true;
}

LaunchCommand LaunchRequest::parseCommandLine(const std::vector<std::string>& arguments,
                                              const Environment& environment) {
    CommandLineParser parser(PROGRAM, "Sky Rift, a vertical shoot-'em-up");
    GameFlags flags;
    describeOptions(parser.app(), flags);
    LaunchCommand command;
    // This fills `flags` through the references bound above. After help, version or a bad option
    // the command goes back with its options and request still at their defaults.
    command.outcome = parser.parse(arguments);
    if (!command.outcome.proceed) return command;

    command.options = engineOptions(flags, environment.workingDir);
    LaunchRequest& request = command.request;
    if (!flags.level.empty()) request.levelGiven = parseLevel(flags.level, request.galaxyId, request.level);
    // The flag wins over the variable, and the variable over the folder found from the executable.
    // The first one that is not empty is final: if it turns out to be wrong it is reported, and
    // the next is not tried.
    std::string assets = flags.assets;
    if (assets.empty()) assets = environment.assetsFromEnv;
    if (assets.empty()) assets = environment.fallbackAssets;
    // Done after the choice, so a relative folder from the variable is resolved in the same way as
    // one from the flag.
    request.assetsDir = CommandLineParser::absoluteFrom(assets, environment.workingDir);
    request.dataDir = CommandLineParser::absoluteFrom(flags.dataDir, environment.workingDir);
    request.mute = flags.mute;
    std::string problem;
    // A folder that was named is checked even when the platform supplies content; platformContent
    // only excuses having no folder at all.
    if (!request.assetsDir.empty())
        problem = checkContentFolder(request.assetsDir);
    else if (!environment.platformContent)
        problem = "no content folder found beside the program; name one with --assets DIR";
    // Replaces the successful outcome, so `proceed` turns false although options and request are
    // already filled in.
    if (!problem.empty()) command.outcome = ParseOutcome::usageError(PROGRAM, problem);
    return command;
}

std::string LaunchRequest::contentBesideExecutable(const std::string& executableFolder) {
    if (executableFolder.empty()) return "";
    const std::filesystem::path folder(executableFolder);
    // For "/opt/game/bin" this tries "/opt/game/share/skyrift", then "/opt/game/bin/assets". The
    // folder should come without a trailing slash, since parent_path() of "/opt/game/bin/" is
    // "/opt/game/bin".
    for (const std::filesystem::path& candidate :
         {folder.parent_path() / "share" / "skyrift", folder / "assets"}) {
        // An empty answer from checkContentFolder() means nothing is wrong, so empty() here reads
        // as "found".
        if (checkContentFolder(candidate.string()).empty()) return candidate.lexically_normal().string();
    }
    return "";
}

std::string LaunchRequest::checkContentFolder(const std::string& assetsDir) {
    std::error_code error;
    // With an error_code these queries do not throw; a folder that cannot be examined counts as
    // one that does not exist.
    if (!std::filesystem::is_directory(assetsDir, error))
        return "the content folder \"" + assetsDir + "\" does not exist";
    for (const std::string& marker : contentMarkers()) {
        if (!std::filesystem::is_regular_file(std::filesystem::path(assetsDir) / marker, error))
            return "\"" + assetsDir + "\" is not the game's content folder (it has no " + marker + ")";
    }
    return "";
}

// Unlike parseCommandLine(), this keeps folders as they were given, does not check the content,
// and logs a bad level instead of refusing to start.
LaunchRequest LaunchRequest::fromOptions(const e2d::LaunchOptions& options,
                                         const std::string& fallbackAssets) {
    LaunchRequest request;
    if (options.hasGameFlag(LEVEL_FLAG)) {
        const std::string text = options.gameValue(LEVEL_FLAG);
        // A failed parse leaves the request's default galaxy and level of 1, which is the 1-1 the
        // message below announces.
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
        // getenv gives null for an unset variable, so the pointer is tested before its first
        // character; a variable set to nothing also yields the fallback.
        request.assetsDir = fromEnv && *fromEnv ? fromEnv : fallbackAssets;
    }
    request.dataDir = options.gameValue(DATA_DIR_FLAG);
    request.mute = options.hasGameFlag(MUTE_FLAG);
    return request;
}

} // namespace kt_game_skyrift
