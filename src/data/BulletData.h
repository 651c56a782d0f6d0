// The player bullet catalogue: read from "Bullet.json" at start-up and replaced
// by the server's shop list while the game runs. Lookups hand out copies.
#pragma once

#include <map>
#include <vector>

#include <json/json.h>

#include "data/BulletInfo.h"

namespace kt_game_skyrift {

class BulletData {
public:
    BulletData() = delete;

    static std::map<int, BulletInfo> list;

    // Adds the file's records to the catalogue without emptying it first.
    static void loadData();
    // Replaces the catalogue with a shop reply's "bullets" array. The server
    // sends no sound names, so these records carry an empty sfx.
    static void parseData(const Json::Value& array);
    static std::vector<BulletInfo> getListData();
    // A copy of the record, or an empty record (id 0) for an unknown id.
    static BulletInfo getBulletInfo(int id);

    static BulletInfo readRecord(const Json::Value& element, bool withSfx);

private:
    static void insertAll(const Json::Value& array, bool withSfx);
};

} // namespace kt_game_skyrift
