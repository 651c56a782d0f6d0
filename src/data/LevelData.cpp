// Level files: an object "Level" with background, boss, pattern file, gold
// and the star times.
#include "data/LevelData.h"

#include "data/JsonFields.h"

namespace kt_game_skyrift {

std::string LevelData::fileName(int galaxyId, int level) {
    return std::to_string(galaxyId) + "_" + std::to_string(level) + ".json";
}

void LevelData::readLevelInfo(LevelInfo& info, int galaxyId, int level) {
    info.galaxyId = galaxyId;
    info.level = level;
    Json::Value root;
    if (!JsonFields::parseFile(fileName(galaxyId, level), root)) return;
    const Json::Value& data = JsonFields::member(root, "Level");
    info.background = JsonFields::stringField(data, "background");
    info.bossId = JsonFields::intField(data, "bossId");
    info.bulletml_file = JsonFields::stringField(data, "bulletml_file");
    info.gold = JsonFields::intField(data, "gold");
    for (int t : JsonFields::intList(data, "time_star"))
        info.time_star.push_back(t);
}

} // namespace kt_game_skyrift
