// Reading craft records: per-key defaults, dead points paired from two arrays,
// gun-slot positions as a list of point lists per level.
#include "data/CraftData.h"

#include "data/AppConst.h"
#include "data/CatalogueRecords.h"
#include "data/JsonFields.h"
#include "engine/base/Log.h"

namespace kt_game_skyrift {

std::map<int, CraftInfo> CraftData::list;

namespace {

// "deadX" decides how many points there are; a missing "deadY" entry is 0.
std::vector<e2d::Vec2> readDeadPoints(const Json::Value& element) {
    std::vector<e2d::Vec2> points;
    const Json::Value& xs = JsonFields::member(element, "deadX");
    const Json::Value& ys = JsonFields::member(element, "deadY");
    if (!xs.isArray() || !ys.isArray()) return points;
    for (Json::ArrayIndex j = 0; j < xs.size(); ++j) {
        float y = j < ys.size() ? JsonFields::asFloat(ys[j]) : 0.0f;
        points.emplace_back(JsonFields::asFloat(xs[j]), y);
    }
    return points;
}

std::vector<std::vector<e2d::Vec2>> readSlotPositions(const Json::Value& element) {
    std::vector<std::vector<e2d::Vec2>> levels;
    const Json::Value& outer = JsonFields::member(element, "slot_position");
    if (!outer.isArray()) return levels;
    for (const Json::Value& inner : outer) {
        // A malformed level still takes its place so later levels keep their index.
        std::vector<e2d::Vec2> slots;
        if (inner.isArray()) {
            for (const Json::Value& p : inner) {
                slots.emplace_back(JsonFields::floatField(p, "x"), JsonFields::floatField(p, "y"));
            }
        }
        levels.push_back(std::move(slots));
    }
    return levels;
}

} // namespace

CraftInfo CraftData::readRecord(const Json::Value& element) {
    CraftInfo info;
    info.id = JsonFields::intField(element, "id");
    info.name = JsonFields::stringField(element, "name");
    info.textureId = JsonFields::intField(element, "textureId");
    info.HP = JsonFields::intField(element, "HP");
    info.armor = JsonFields::intList(element, "armor");
    info.slots = JsonFields::intList(element, "slots");
    info.upgPrice = JsonFields::intList(element, "upgPrice");
    info.price = JsonFields::intField(element, "price");
    info.deadPoints = readDeadPoints(element);
    info.slotPositions = readSlotPositions(element);
    return info;
}

void CraftData::insertAll(const Json::Value& array) {
    if (!array.isArray()) return;
    int index = 0;
    for (const Json::Value& element : array) {
        const JsonFields::RecordScope scope("craft record " + std::to_string(index++));
        CraftInfo info = readRecord(element);
        // The first record of an id wins; emplace keeps it.
        if (info.id != 0) list.emplace(info.id, std::move(info));
    }
}

void CraftData::loadData() {
    e2d::log("============= Load CraftData 1");
    Json::Value root;
    if (!JsonFields::parseFile(AppConst::CRAFT_DATA, root)) return;
    insertAll(JsonFields::member(root, "Craft"));
}

void CraftData::parseData(const Json::Value& array) {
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
