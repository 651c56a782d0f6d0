// What winning a level opens, by the offline game's rules: the first clear of
// the next level of the furthest galaxy raises its cleared level, and the
// first clear of a galaxy's unlocking level opens the next galaxy.
#pragma once

#include <map>

namespace skyrift::server {

struct ProgressState {
    // The furthest open galaxy.
    int galaxyId = 1;
    // Highest cleared level per galaxy (0: open, nothing cleared).
    std::map<int, int> clearedLevels;
};

class LevelProgress {
public:
    static constexpr int LEVELS_PER_GALAXY = 10;

    // A level can be played when its galaxy is open and every level before it is cleared.
    static bool isOpen(const ProgressState& state, int galaxyId, int level);
    // The state after winning `level` of `galaxyId`; `unlockLevel` is that
    // galaxy's unlocking level and `galaxyCount` the number of galaxies.
    static ProgressState afterWin(ProgressState state, int galaxyId, int level, int unlockLevel,
                                  int galaxyCount);
};

} // namespace skyrift::server
