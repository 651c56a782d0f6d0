// Killing a process while it saves the profile: every store read back after a
// kill is one whole generation, old or new, never a torn file or a mix.
#include "tools/ProfileKillRun.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "data/BulletData.h"
#include "data/CraftData.h"
#include "data/GalaxyData.h"

namespace kt_game_skyrift::tools {
namespace {

TEST(ProfileKillRun, EveryStoreReadBackAfterAKillIsOneWholeGeneration) {
    std::string folder = (std::filesystem::temp_directory_path() / "skyrift-kill-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    // A few hundred kills, each at most 10 ms after the child started.
    const ProfileKillRun::Figures f = ProfileKillRun::run(folder, 300, 20261224, 10000);
    std::filesystem::remove_all(folder);
    CraftData::list.clear();
    BulletData::list.clear();
    GalaxyData::galaxies.clear();

    EXPECT_EQ(f.kills, 300);
    EXPECT_EQ(f.unreadable, 0);
    EXPECT_EQ(f.mixed, 0);
    EXPECT_EQ(f.wentBack, 0);
    EXPECT_EQ(f.whole + f.beforeFirstSave, f.kills);
    // Without saves that reached the disk and kills that landed between them the run proves nothing.
    EXPECT_GT(f.advanced, 10) << "the saver rarely finished a save before it was killed";
    EXPECT_GT(f.highestGeneration, f.advanced);
}

} // namespace
} // namespace kt_game_skyrift::tools
