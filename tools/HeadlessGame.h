// HeadlessGame: the real game booted without a window, for the developer tools.
//
// Boots the engine headless (480 x 800, virtual 1/60 s frames) on the generated
// assets with the game's own search paths, silent audio and a key-value store
// in a fresh scratch folder, so a tool never reads or writes a player's saved
// progress and every run starts from the same new-player profile. Then loads
// the sheets, catalogues and profile the way start-up does and equips the first
// craft and bullet type of the catalogues. Seeds both random sources: the
// engine's shared engine and the pattern runner's own.
//
// Only one instance may live at a time (the engine is a set of singletons).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Random.h"

namespace e2d::test {
class HeadlessApp;
}

namespace kt_game_skyrift::tools {

class HeadlessGame {
public:
    struct Options {
        // Empty: $SKYRIFT_ASSETS, else the assets of the build the tool belongs to.
        std::string assetsDir;
        uint32_t seed = e2d::Random::DEFAULT_SEED;
        // Shows the game's own debug chatter as well as the tagged warnings.
        bool verbose = false;
    };

    explicit HeadlessGame(const Options& options);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // False (with a tagged log line) when the assets folder holds no catalogue.
    [[nodiscard]] bool ready() const { return ready_; }
    e2d::test::HeadlessApp& app() const { return *app_; }
    const std::string& assetsDir() const { return assetsDir_; }

    static std::string resolveAssetsDir(const std::string& requested);

    // Scratch folders are "<temp>/skyrift-tool-<pid>". A run killed before its
    // end cannot remove its own, so each run first removes those under
    // `parent` whose process no longer exists; the count removed is returned.
    static constexpr const char* SCRATCH_PREFIX = "skyrift-tool-";
    static int removeStaleScratchFolders(const std::filesystem::path& parent);

private:
    void useScratchStore();
    static void equipFirstOfEachCatalogue();

    std::unique_ptr<e2d::test::HeadlessApp> app_;
    std::filesystem::path scratchDir_;
    std::string assetsDir_;
    bool ready_ = false;
};

} // namespace kt_game_skyrift::tools
