// The craft catalogue: read from "Craft.json" at start-up and replaced by the
// server's shop list while the game runs. Lookups hand out copies.
#pragma once

#include <map>
#include <vector>

#include <json/json.h>

#include "data/CraftInfo.h"

namespace kt_game_skyrift {

class CraftData {
public:
    CraftData() = delete;

    static std::map<int, CraftInfo> list;

    // Adds the file's records to the catalogue without emptying it first.
    static void loadData();
    // Replaces the catalogue with the records of a shop reply's "crafts" array.
    static void parseData(const Json::Value& array);
    // All records in ascending id order.
    static std::vector<CraftInfo> getListData();
    // A copy of the record, or an empty record (id 0) for an unknown id.
    static CraftInfo getCraftInfo(int id);

    // One record from one JSON element, each key falling back to its default.
    static CraftInfo readRecord(const Json::Value& element);

private:
    static void insertAll(const Json::Value& array);
};

} // namespace kt_game_skyrift
