// A sandbox for the data tests: a fresh temporary folder serving as the only
// search path and as the store's home, empty catalogues, a profile reset to
// its launch state, and a capture of every log line.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/AppConst.h"
#include "data/BossData.h"
#include "data/BulletData.h"
#include "data/CraftData.h"
#include "data/GalaxyData.h"
#include "data/UserInfo.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

namespace kt_game_skyrift::testing {

// Gives each data test its own world on disk and in memory. SetUp makes a folder, points the file
// and store singletons at it, empties the shared catalogues and profile, and hooks the log;
// TearDown puts the file settings back and deletes the folder. The helpers then write input files,
// fill catalogues and read back what was stored or logged. The log lines live in a function-local
// static, so the sink's captureless lambda can reach them, and they stay until the next SetUp
// clears them.
inline std::vector<std::string>& capturedLog() {
    static std::vector<std::string> lines;
    return lines;
}

class DataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The call to mkdtemp replaces the six X characters in place, so the pattern holds the
        // real folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "skyrift-data-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        auto& files = e2d::FileUtils::getInstance();
        // Root and search paths belong to a singleton that outlives the test, so they are saved
        // before being overwritten.
        savedRoot_ = files.getResourceRoot();
        savedPaths_ = files.getSearchPaths();
        files.setResourceRoot(dir_);
        files.setSearchPaths({"data", "data/level"});
        // The old instance goes first, so the path set next belongs to a new store and no values
        // of an earlier test remain in memory.
        e2d::UserDefault::resetInstanceForTesting();
        e2d::UserDefault::getInstance().setFilePath(storePath());
        CraftData::list.clear();
        BulletData::list.clear();
        BossData::list.clear();
        GalaxyData::galaxies.clear();
        AppConst::NUM_OF_GALAXY = 1;
        resetProfile();
        capturedLog().clear();
        e2d::setLogSink([](const std::string& line) { capturedLog().push_back(line); });
    }

    void TearDown() override {
        e2d::setLogSink(nullptr);
        auto& files = e2d::FileUtils::getInstance();
        files.setResourceRoot(savedRoot_);
        files.setSearchPaths(savedPaths_);
        e2d::UserDefault::resetInstanceForTesting();
        // With an error_code, remove_all reports a file system error instead of throwing, so a
        // folder that cannot be deleted does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // The profile singleton back to what a process starts with.
    static void resetProfile() {
        // The living singleton is reset field by field. A field added to UserInfo has to be reset
        // here too, or its value carries over into the next test.
        UserInfo& u = *UserInfo::getInstance();
        u.userId = u.userName = u.displayName = u.avatar = u.session = u.userType = u.accessToken = "";
        u.firstLogin = true;
        u.tutorialActive = false;
        u.gold = u.craftId = u.bulletId = 0;
        u.galaxyId = 1;
        u.ownedCrafts.clear();
        u.ownedBullets.clear();
        u.craftLevels.clear();
        u.bulletLevels.clear();
        u.scoreInfos.clear();
        u.loggedIn = false;
        u.name = UserInfo::GUEST_NAME;
        u.guestFirstLogin = true;
        u.guestGold = u.guestCraftId = u.guestBulletId = 0;
        u.guestGalaxyId = 1;
        u.guestScoreInfos.clear();
        u.guestOwnedCrafts.clear();
        u.guestOwnedBullets.clear();
        u.guestCraftLevels.clear();
        u.guestBulletLevels.clear();
    }

    // Writes a file under the sandbox, creating folders on the way.
    std::string write(const std::string& relative, const std::string& text) const {
        std::filesystem::path full = std::filesystem::path(dir_) / relative;
        std::filesystem::create_directories(full.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned. Binary mode keeps line ends as given.
        std::ofstream(full, std::ios::binary) << text;
        return full.string();
    }

    static std::string readFile(const std::string& path) {
        // A file that cannot be opened yields an empty string, the same as an empty file.
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Catalogues of the given sizes with ids 1..n, as the profile counts them.
    static void fillCatalogues(int crafts, int bullets, int galaxies) {
        for (int i = 1; i <= crafts; ++i)
            CraftData::list[i].id = i;
        for (int i = 1; i <= bullets; ++i)
            BulletData::list[i].id = i;
        for (int i = 1; i <= galaxies; ++i)
            GalaxyData::galaxies[i].id = i;
        // Set by hand because no galaxy file is loaded here.
        AppConst::NUM_OF_GALAXY = galaxies;
    }

    // Matches part of a line, so callers need not know the prefix the logger puts in front.
    static bool logContains(const std::string& needle) {
        for (const std::string& line : capturedLog()) {
            if (line.find(needle) != std::string::npos) return true;
        }
        return false;
    }

    std::string storePath() const { return dir_ + "/" + e2d::UserDefault::FILE_NAME; }
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

} // namespace kt_game_skyrift::testing
