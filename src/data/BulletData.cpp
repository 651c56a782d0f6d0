// Reading player bullet records with their per-key defaults.
#include "data/BulletData.h"

#include "data/AppConst.h"
#include "data/CatalogueReader.h"
#include "data/CatalogueRecords.h"
#include "data/JsonFields.h"
#include "engine/base/Log.h"

namespace kt_game_skyrift {

// Holds one bullet catalogue with two sources: loadData adds the records of the content file,
// while parseData discards what is there and takes over the array it is given.
std::map<int, BulletInfo> BulletData::list;

BulletInfo BulletData::readRecord(const Json::Value& element, bool withSfx) {
    return CatalogueReader::bullet(element, withSfx);
}

void BulletData::insertAll(const Json::Value& array, bool withSfx) {
    if (!array.isArray()) return;
    int index = 0;
    for (const Json::Value& element : array) {
        const JsonFields::LoggedRecordScope scope("bullet record " + std::to_string(index++));
        BulletInfo info = readRecord(element, withSfx);
        // Records with id 0 are skipped. emplace does not overwrite, so the first record of a
        // repeated id stays.
        if (info.id != 0) list.emplace(info.id, std::move(info));
    }
}

void BulletData::loadData() {
    e2d::log("============= Load BulletData");
    Json::Value root;
    if (!JsonFields::parseFile(AppConst::BULLET_DATA, root)) return;
    insertAll(JsonFields::member(root, "Bullet"), true);
}

void BulletData::parseData(const Json::Value& array) {
    // Needed because emplace would otherwise keep the old record of each known id. A value that is
    // not an array therefore leaves the catalogue empty.
    list.clear();
    insertAll(array, false);
    e2d::log("------------ BulletData::parse data: size = %d", static_cast<int>(list.size()));
}

std::vector<BulletInfo> BulletData::getListData() {
    return CatalogueRecords::inIdOrder(list);
}

BulletInfo BulletData::getBulletInfo(int id) {
    return CatalogueRecords::byId(list, id);
}

} // namespace kt_game_skyrift
