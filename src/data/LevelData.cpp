// Level files: an object "Level" with background, boss, pattern file, gold
// and the star times.
#include "data/LevelData.h"

#include "data/BossData.h"
#include "data/CatalogueReader.h"
#include "data/JsonFields.h"
#include "engine/base/Log.h"

namespace kt_game_skyrift {

namespace {

// A level is played against one boss of the catalogue; a boss id the
// catalogue lacks would open a level with nobody to fight.
bool bossIsKnown(const LevelInfo& info, const std::string& file) {
    if (BossData::list.empty() || BossData::list.count(info.bossId)) return true;
    e2d::logTagged("data", "%s: boss %d is not in the boss catalogue; the level is refused", file.c_str(),
                   info.bossId);
    return false;
}

} // namespace

std::string LevelData::fileName(int galaxyId, int level) {
    return CatalogueReader::levelFileName(galaxyId, level);
}

bool LevelData::readLevelInfo(LevelInfo& info, int galaxyId, int level) {
    info.galaxyId = galaxyId;
    info.level = level;
    const std::string file = fileName(galaxyId, level);
    Json::Value root;
    if (!JsonFields::parseFile(file, root)) {
        e2d::logTagged("data", "level %d-%d is refused: %s cannot be read", galaxyId, level, file.c_str());
        return false;
    }
    const JsonFields::LoggedRecordScope scope(file);
    const Json::Value& data = JsonFields::member(root, "Level");
    if (!data.isObject()) {
        e2d::logTagged("data", "%s: no \"Level\" object; the level is refused", file.c_str());
        return false;
    }
    CatalogueReader::levelFields(data, info);
    return bossIsKnown(info, file);
}

} // namespace kt_game_skyrift
