// What winning a level opens, by the offline game's rules: the first clear of the next level of the
// furthest galaxy raises its cleared level, and the first clear of a galaxy's unlocking level opens
// the ...
#include "server/rules/LevelProgress.h"

namespace skyrift::server {

namespace {

// A galaxy without an entry gives -1, so isOpen's limit becomes 0 and no level of it passes.
int clearedIn(const ProgressState& state, int galaxyId) {
    auto it = state.clearedLevels.find(galaxyId);
    return it == state.clearedLevels.end() ? -1 : it->second;
}

} // namespace

bool LevelProgress::isOpen(const ProgressState& state, int galaxyId, int level) {
    if (galaxyId < 1 || galaxyId > state.galaxyId || level < 1 || level > LEVELS_PER_GALAXY) return false;
    return level <= clearedIn(state, galaxyId) + 1;
}

ProgressState LevelProgress::afterWin(ProgressState state, int galaxyId, int level, int unlockLevel,
                                      int galaxyCount) {
    const int cleared = clearedIn(state, galaxyId);
    const bool firstClear = level == cleared + 1 && level <= LEVELS_PER_GALAXY;
    // With 4 levels of galaxy 1 cleared and unlockLevel 5, winning level 5 opens galaxy 2 at 0,
    // then line by line galaxy 1 rises to 5.
    if (galaxyId == state.galaxyId && firstClear && level == unlockLevel && state.galaxyId < galaxyCount) {
        state.galaxyId += 1;
        state.clearedLevels[state.galaxyId] = 0;
    }
    if (firstClear && cleared < LEVELS_PER_GALAXY) state.clearedLevels[galaxyId] = cleared + 1;
    return state;
}

} // namespace skyrift::server
