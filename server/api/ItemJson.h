// JSON pieces several calls share.
#pragma once

#include <json/json.h>

namespace skyrift::server::ItemJson {

inline Json::Value gift(int id, int type, int num, int itemId) {
    Json::Value out(Json::objectValue);
    out["id"] = id;
    out["type"] = type;
    out["num"] = num;
    out["itemId"] = itemId;
    return out;
}

} // namespace skyrift::server::ItemJson
