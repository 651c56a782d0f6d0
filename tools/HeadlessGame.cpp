// HeadlessGame: see the header.
#include "tools/HeadlessGame.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "app/AppDelegate.h"
#include "app/ResourceLoader.h"
#include "bulletml/BulletMLRunner.h"
#include "data/BossData.h"
#include "data/BulletData.h"
#include "data/CraftData.h"
#include "data/UserInfo.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "support/HeadlessApp.h"

namespace kt_game_skyrift::tools {

namespace {

bool verboseLog = false;

// The game narrates every step of a level in "[game]" lines; a tool keeps the
// tagged warnings of the other subsystems unless asked for everything.
void toolLogSink(const std::string& line) {
    if (!verboseLog && (line.rfind("[game]", 0) == 0 || line.rfind("[audio]", 0) == 0)) return;
    std::fputs(line.c_str(), stderr);
    if (line.empty() || line.back() != '\n') std::fputc('\n', stderr);
}

} // namespace

std::string HeadlessGame::resolveAssetsDir(const std::string& requested) {
    if (!requested.empty()) return requested;
    if (const char* fromEnv = std::getenv("SKYRIFT_ASSETS"); fromEnv && *fromEnv) return fromEnv;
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

void HeadlessGame::useScratchStore() {
    scratchDir_ = std::filesystem::temp_directory_path() / ("skyrift-tool-" + std::to_string(::getpid()));
    std::error_code ignored;
    std::filesystem::remove_all(scratchDir_, ignored);
    std::filesystem::create_directories(scratchDir_, ignored);
    e2d::FileUtils::getInstance().setWritablePath(scratchDir_.string() + "/");
    e2d::UserDefault::resetInstanceForTesting();
    e2d::UserDefault::getInstance().setFilePath((scratchDir_ / e2d::UserDefault::FILE_NAME).string());
}

void HeadlessGame::equipFirstOfEachCatalogue() {
    UserInfo* profile = UserInfo::getInstance();
    profile->craftId = CraftData::list.begin()->first;
    profile->bulletId = BulletData::list.begin()->first;
    profile->ownedCrafts = {profile->craftId};
    profile->ownedBullets = {profile->bulletId};
}

} // namespace kt_game_skyrift::tools
