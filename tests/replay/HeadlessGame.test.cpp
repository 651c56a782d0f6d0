// The tools' scratch folders: those of killed runs are removed, those of live
// processes and anything else in the temporary folder are left alone.
#include "tools/HeadlessGame.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"

namespace kt_game_skyrift::tools {
namespace {

// The number of a process that has certainly ended: a child, reaped.
pid_t endedProcess() {
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST(HeadlessGameScratch, OnlyFoldersOfEndedRunsAreRemoved) {
    e2d::setLogSink([](const std::string&) {});
    std::string pattern = (std::filesystem::temp_directory_path() / "skyrift-scratch-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path parent = pattern;
    const std::string prefix = HeadlessGame::SCRATCH_PREFIX;
    const std::string ended = prefix + std::to_string(endedProcess());
    const std::string live = prefix + std::to_string(::getpid());
    for (const std::string& name : {ended, live, prefix + "abc", prefix, std::string("skyrift-fuzz-1")}) {
        std::filesystem::create_directories(parent / name);
        std::ofstream(parent / name / "UserDefault.xml") << "<userDefault/>";
    }

    EXPECT_EQ(HeadlessGame::removeStaleScratchFolders(parent), 1);
    EXPECT_FALSE(std::filesystem::exists(parent / ended));
    for (const std::string& kept : {live, prefix + "abc", prefix, std::string("skyrift-fuzz-1")})
        EXPECT_TRUE(std::filesystem::exists(parent / kept / "UserDefault.xml")) << kept;
    EXPECT_EQ(HeadlessGame::removeStaleScratchFolders(parent / "missing"), 0);

    e2d::setLogSink(nullptr);
    std::filesystem::remove_all(parent);
}

} // namespace
} // namespace kt_game_skyrift::tools
