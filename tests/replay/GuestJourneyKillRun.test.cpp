// A guest's journey (buy, equip, win) killed at random moments: every next
// start shows gold that matches the items owned and the levels won.
#include "tools/GuestJourneyKillRun.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "data/BulletData.h"
#include "data/CraftData.h"
#include "data/GalaxyData.h"

namespace kt_game_skyrift::tools {
namespace {

TEST(GuestJourneyKillRun, EveryStartAfterAKillShowsGoldThatMatchesWhatIsOwned) {
    std::string folder = (std::filesystem::temp_directory_path() / "skyrift-journey-kill-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const GuestJourneyKillRun::Figures f = GuestJourneyKillRun::run(folder, 300, 20270105, 8000);
    std::filesystem::remove_all(folder);
    CraftData::list.clear();
    BulletData::list.clear();
    GalaxyData::galaxies.clear();

    EXPECT_EQ(f.kills, 300);
    EXPECT_EQ(f.goldMismatches, 0);
    EXPECT_EQ(f.duplicates, 0);
    EXPECT_EQ(f.unreadable, 0);
    // Kills that all landed before the first purchase would prove nothing.
    EXPECT_GT(f.startsWithProgress, 100);
    EXPECT_GE(f.furthestStep, 5) << "no start found a level won";
}

} // namespace
} // namespace kt_game_skyrift::tools
