/*
 * Checks two questions about a player's progress: which levels may be played, and what a win
 * changes. Both work on a plain state value, a galaxy number plus a map from galaxy to cleared
 * levels, so each case is a table row of input and expected output.
 */
#include "server/rules/LevelProgress.h"

#include <gtest/gtest.h>

namespace skyrift::server {
namespace {

TEST(LevelProgress, OnlyOpenLevelsCanBePlayed) {
    ProgressState state{2, {{1, 10}, {2, 3}}};
    struct Case {
        int galaxy, level;
        bool open;
    };
    // Galaxy 2 has three levels cleared, so 4 is open and 5 is not. Level 11 stays shut although
    // galaxy 1 is cleared up to 10.
    const Case cases[] = {{1, 1, true},  {1, 10, true}, {2, 4, true},   {2, 5, false},
                          {3, 1, false}, {2, 0, false}, {1, 11, false}, {0, 1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelProgress::isOpen(state, c.galaxy, c.level), c.open) << c.galaxy << "-" << c.level;
}

TEST(LevelProgress, AWinOpensWhatTheOfflineGameOpens) {
    struct Case {
        const char* what;
        ProgressState before;
        int galaxy, level, unlock, galaxies;
        ProgressState after;
    };
    // The four numbers between the states are galaxy, level, unlock level and galaxy count. A win
    // at 1-5 with unlock level 5 moves the state to galaxy 2 and adds a {2, 0} entry.
    const Case cases[] = {
        {"first clear", {1, {{1, 0}}}, 1, 1, 10, 3, {1, {{1, 1}}}},
        {"replay changes nothing", {1, {{1, 4}}}, 1, 2, 10, 3, {1, {{1, 4}}}},
        {"unlocking level opens the next galaxy", {1, {{1, 9}}}, 1, 10, 10, 3, {2, {{1, 10}, {2, 0}}}},
        {"early unlocking level", {1, {{1, 4}}}, 1, 5, 5, 3, {2, {{1, 5}, {2, 0}}}},
        {"last galaxy opens nothing more", {3, {{3, 9}}}, 3, 10, 10, 3, {3, {{3, 10}}}},
        {"an earlier galaxy's unlock level does not open twice",
         {2, {{1, 9}, {2, 0}}},
         1,
         10,
         10,
         3,
         {2, {{1, 10}, {2, 0}}}},
    };
    for (const Case& c : cases) {
        ProgressState after = LevelProgress::afterWin(c.before, c.galaxy, c.level, c.unlock, c.galaxies);
        EXPECT_EQ(after.galaxyId, c.after.galaxyId) << c.what;
        EXPECT_EQ(after.clearedLevels, c.after.clearedLevels) << c.what;
    }
}

} // namespace
} // namespace skyrift::server
