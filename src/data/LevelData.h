// Reading one level file ("<galaxy>_<level>.json") on demand.
#pragma once

#include <string>

#include "data/LevelInfo.h"

namespace kt_game_skyrift {

class LevelData {
public:
    LevelData() = delete;

    // "2_7.json" for galaxy 2, level 7.
    static std::string fileName(int galaxyId, int level);

    // Stores the ids first, then fills the rest from the file; a missing or
    // broken file leaves those fields as the caller set them. Star times are
    // appended to whatever the caller's list holds. False, with a log line
    // naming the file, when the level cannot be played: the file is missing
    // or not JSON (a NaN or 1e999 is not), has no "Level" object, or names a
    // boss the loaded boss catalogue does not have.
    static bool readLevelInfo(LevelInfo& info, int galaxyId, int level);
};

} // namespace kt_game_skyrift
