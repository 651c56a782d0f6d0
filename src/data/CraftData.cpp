// Reading craft records: per-key defaults, dead points paired from two arrays,
// gun-slot positions as a list of point lists per level.
#include "data/CraftData.h"

#include "data/AppConst.h"
#include "data/CatalogueReader.h"
#include "data/CatalogueRecords.h"
#include "data/JsonFields.h"
#include "engine/base/Log.h"

namespace kt_game_skyrift {

// Builds the craft map from the start-up file or from a shop reply. Both routes end in insertAll,
// which has readRecord convert each element, with the two helpers below handling the nested point
// arrays. The map is shared static state, and look-ups return copies of its records.
std::map<int, CraftInfo> CraftData::list;

CraftInfo CraftData::readRecord(const Json::Value& element) {
    return CatalogueReader::craft(element);
}

void CraftData::insertAll(const Json::Value& array) {
    if (!array.isArray()) return;
    int index = 0;
    for (const Json::Value& element : array) {
        const JsonFields::LoggedRecordScope scope("craft record " + std::to_string(index++));
        CraftInfo info = readRecord(element);
        // The first record of an id wins; emplace keeps it.
        if (info.id != 0) list.emplace(info.id, std::move(info));
    }
}

void CraftData::loadData() {
    e2d::log("============= Load CraftData 1");
    Json::Value root;
    // A failed parse returns before the map is touched, so existing records stay.
    if (!JsonFields::parseFile(AppConst::CRAFT_DATA, root)) return;
    insertAll(JsonFields::member(root, "Craft"));
}

void CraftData::parseData(const Json::Value& array) {
    // Clearing first lets the new records take effect, because insertAll never overwrites an id
    // that is already present.
    list.clear();
    insertAll(array);
    e2d::log("------------ CraftData::parse data: size = %d", static_cast<int>(list.size()));
}

std::vector<CraftInfo> CraftData::getListData() {
    return CatalogueRecords::inIdOrder(list);
}

CraftInfo CraftData::getCraftInfo(int id) {
    return CatalogueRecords::byId(list, id);
}

} // namespace kt_game_skyrift
