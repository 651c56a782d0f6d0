// HouseRules: the dependency rules of the code base, checked over its sources.
//
// - the engine includes nothing of the game;
// - the pattern library includes only itself, TinyXML and the standard library;
// - only the online code (and the engine's own net folder, and the desktop
//   stand-in for the phone's social SDKs) uses the HTTP client;
// - only the platform code (and the engine's own jni folder) touches JNI;
// - every folder ("room") includes only rooms below it in one table of
//   ranks: the engine's, the game's, the server's, then the tools, the
//   benchmarks and the fuzz targets on top (roomRanks()); a room missing
//   from the table is reported too, so a new folder is placed on purpose;
// - every file opens with a comment saying what it is for;
// - no game or engine code calls rand or srand, draws from a random engine
//   but the shared one, or reads the wall clock outside the places that own
//   the clock (the developer tools may).
//
// A source tree is a list of files (path relative to the repository root,
// text); the real one is read from disk, the tests also hand in small ones.
#pragma once

#include <string>
#include <vector>

namespace house_rules {

struct SourceFile {
    std::string path; // e.g. "engine/ui/Button.cpp"
    std::string text;
};

struct Violation {
    std::string rule;
    std::string path;
    int line = 0;
    std::string excerpt;
};

class HouseRules {
public:
    static constexpr const char* ENGINE_INCLUDES_GAME = "engine-includes-game";
    static constexpr const char* PATTERN_LIBRARY_INCLUDES = "pattern-library-includes";
    static constexpr const char* HTTP_OUTSIDE_ONLINE = "http-outside-online";
    static constexpr const char* JNI_OUTSIDE_PLATFORM = "jni-outside-platform";
    static constexpr const char* STRAY_RANDOMNESS = "stray-randomness";
    static constexpr const char* WALL_CLOCK = "wall-clock";
    static constexpr const char* ROOM_ORDER = "room-order";
    static constexpr const char* UNRANKED_ROOM = "unranked-room";
    static constexpr const char* MISSING_BANNER = "missing-banner";

    // Room ("engine/scene", "src/ui", "server/store", "tools", ...) to rank:
    // a room may include its own files and rooms of a lower rank only.
    // Rooms of one rank stand side by side and never include each other.
    static const std::vector<std::pair<std::string, int>>& roomRanks();

    // The C++ sources under engine/, src/, server/, tools/, bench/ and fuzz/
    // of the repository at `root`.
    static std::vector<SourceFile> readTree(const std::string& root);
    // `gameFolders` are the top-level folders of src/ (app, game, ...), which
    // the engine must not name.
    static std::vector<Violation> check(const std::vector<SourceFile>& files,
                                        const std::vector<std::string>& gameFolders);
    static std::vector<std::string> gameFoldersOf(const std::string& root);
};

// "rule path:line: excerpt", for failure messages.
std::string describe(const Violation& violation);

} // namespace house_rules
