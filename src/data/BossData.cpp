// Reading boss records with their per-key defaults.
#include "data/BossData.h"

#include "data/AppConst.h"
#include "data/CatalogueReader.h"
#include "data/CatalogueRecords.h"
#include "data/JsonFields.h"
#include "engine/base/Log.h"

namespace kt_game_skyrift {

// Keeps the boss records by id, filled by loadData and empty until then, so lookups made earlier
// get the empty record.
std::map<int, BossInfo> BossData::list;

BossInfo BossData::readRecord(const Json::Value& element) {
    return CatalogueReader::boss(element);
}

void BossData::loadData() {
    e2d::log("============= Load Boss data");
    Json::Value root;
    // A file that cannot be parsed leaves the list as it was.
    if (!JsonFields::parseFile(AppConst::BOSS_DATA, root)) return;
    const Json::Value& array = JsonFields::member(root, "Boss");
    if (!array.isArray()) return;
    int index = 0;
    for (const Json::Value& element : array) {
        const JsonFields::LoggedRecordScope scope("boss record " + std::to_string(index++));
        BossInfo info = readRecord(element);
        // Id 0 stands for "no boss", so such a record is dropped. When two records share an id,
        // emplace keeps the first.
        if (info.id != 0) list.emplace(info.id, std::move(info));
    }
}

BossInfo BossData::getBossInfo(int id) {
    return CatalogueRecords::byId(list, id);
}

} // namespace kt_game_skyrift
