// HeadlessGame: see the header.
#include "tools/HeadlessGame.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "app/AppDelegate.h"
#include "app/LaunchRequest.h"
#include "bulletml/BulletMLRunner.h"
#include "data/BossData.h"
#include "data/BulletData.h"
#include "data/CraftData.h"
#include "data/UserInfo.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/ProgramFolders.h"
#include "engine/io/UserDefault.h"
#include "support/HeadlessApp.h"
#include "ui/loading/ResourceLoader.h"

namespace kt_game_skyrift::tools {

namespace {

// Boots the game without a window for the tools and keeps its saves apart from a player's. The
// constructor installs the log filter, starts the engine, seeds both random sources, points the
// key-value store at a folder named after the process id, and then loads the catalogues and equips
// from them. Callers check ready(), since an empty catalogue ends construction early. The
// destructor takes the engine and store down before deleting that folder. This flag sits at file
// level because the log sink is a plain function with no object to ask.
bool verboseLog = false;

// The game narrates every step of a level in "[game]" lines; a tool keeps the
// tagged warnings of the other subsystems unless asked for everything.
void toolLogSink(const std::string& line) {
    // Searching from position 0 matches a prefix only, so a line that mentions [game] further on
    // still gets through.
    if (!verboseLog && (line.rfind("[game]", 0) == 0 || line.rfind("[audio]", 0) == 0)) return;
    std::fputs(line.c_str(), stderr);
    if (line.empty() || line.back() != '\n') std::fputc('\n', stderr);
}

} // namespace

// The first match wins: the argument, a non-empty SKYRIFT_ASSETS, content beside the executable,
// then the folder compiled in, or a relative "assets" when none was.
std::string HeadlessGame::resolveAssetsDir(const std::string& requested) {
    if (!requested.empty()) return requested;
    if (const char* fromEnv = std::getenv("SKYRIFT_ASSETS"); fromEnv && *fromEnv) return fromEnv;
    const std::string installed =
        LaunchRequest::contentBesideExecutable(e2d::ProgramFolders::executableFolder());
    if (!installed.empty()) return installed;
#ifdef SKYRIFT_ASSETS_DIR
    return SKYRIFT_ASSETS_DIR;
#else
    return "assets";
#endif
}

HeadlessGame::HeadlessGame(const Options& options) : assetsDir_(resolveAssetsDir(options.assetsDir)) {
    verboseLog = options.verbose;
    e2d::setLogSink(toolLogSink);
    app_ = std::make_unique<e2d::test::HeadlessApp>(assetsDir_);
    e2d::FileUtils::getInstance().setSearchPaths(AppDelegate::searchPaths());
    e2d::AudioEngine::useSilentBackend(true);
    e2d::Random::seed(options.seed);
    BulletMLRunner::setRandSeed(static_cast<long>(options.seed));
    useScratchStore();
    ResourceLoader::loadAll();
    if (BossData::list.empty() || CraftData::list.empty() || BulletData::list.empty()) {
        e2d::logTagged("tools", "no catalogues under %s; build the assets or pass --assets DIR",
                       assetsDir_.c_str());
        return;
    }
    equipFirstOfEachCatalogue();
    ready_ = true;
}

HeadlessGame::~HeadlessGame() {
    app_.reset();
    e2d::UserDefault::resetInstanceForTesting();
    std::error_code ignored;
    std::filesystem::remove_all(scratchDir_, ignored);
    // The sink stays: the controller singleton still says goodbye at exit.
}

int HeadlessGame::removeStaleScratchFolders(const std::filesystem::path& parent) {
    int removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(parent, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(SCRATCH_PREFIX, 0) != 0) continue;
        const std::string digits = name.substr(std::strlen(SCRATCH_PREFIX));
        // Nine digits at most keep the number below 1,000,000,000, which fits a 32-bit pid_t, so
        // std::stol cannot throw and the cast loses nothing.
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos ||
            digits.size() > 9) {
            continue;
        }
        // A folder whose tool still runs (or whose number another process now has) is left alone.
        const pid_t owner = static_cast<pid_t>(std::stol(digits));
        // Signal 0 only probes. Errors other than ESRCH, such as EPERM for another user's process,
        // do not prove the process gone. Zero is ruled out first because kill would take it as the
        // caller's own process group.
        if (owner <= 0 || ::kill(owner, 0) == 0 || errno != ESRCH) continue;
        std::error_code ignored;
        if (std::filesystem::remove_all(entry.path(), ignored) > 0) ++removed;
    }
    if (removed > 0) {
        e2d::logTagged("tools", "removed %d scratch folder(s) left in %s by killed runs", removed,
                       parent.string().c_str());
    }
    return removed;
}

void HeadlessGame::useScratchStore() {
    const std::filesystem::path parent = std::filesystem::temp_directory_path();
    removeStaleScratchFolders(parent);
    scratchDir_ = parent / (SCRATCH_PREFIX + std::to_string(::getpid()));
    std::error_code ignored;
    // A killed run may have had this same process id. The sweep above spares its folder because
    // the id is alive again, so it is emptied here.
    std::filesystem::remove_all(scratchDir_, ignored);
    std::filesystem::create_directories(scratchDir_, ignored);
    e2d::FileUtils::getInstance().setWritablePath(scratchDir_.string() + "/");
    e2d::UserDefault::resetInstanceForTesting();
    e2d::UserDefault::getInstance().setFilePath((scratchDir_ / e2d::UserDefault::FILE_NAME).string());
}

void HeadlessGame::equipFirstOfEachCatalogue() {
    // Needs non-empty catalogues, since begin() is dereferenced. The owned sets are replaced, so
    // they hold just what is equipped.
    UserInfo* profile = UserInfo::getInstance();
    profile->craftId = CraftData::list.begin()->first;
    profile->bulletId = BulletData::list.begin()->first;
    profile->ownedCrafts = {profile->craftId};
    profile->ownedBullets = {profile->bulletId};
    // The tools fly levels straight away, past the tutorial's guide.
    profile->tutorialActive = false;
}

} // namespace kt_game_skyrift::tools
