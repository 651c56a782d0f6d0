// The boss catalogue, read once from "Boss.json" at start-up.
#pragma once

#include <map>

#include <json/json.h>

#include "data/BossInfo.h"

namespace kt_game_skyrift {

class BossData {
public:
    BossData() = delete;

    static std::map<int, BossInfo> list;

    static void loadData();
    // A copy of the record, or an empty record (id 0) for an unknown id.
    static BossInfo getBossInfo(int id);

    static BossInfo readRecord(const Json::Value& element);
};

} // namespace kt_game_skyrift
