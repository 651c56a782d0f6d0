// JsonFields::parseFile: the one read of the tolerant JSON helpers that goes
// through the engine's search paths, kept apart so that JsonFields.cpp stays
// free of the engine for the game server.
#include "data/JsonFields.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace kt_game_skyrift::JsonFields {

bool parseFile(const std::string& fileName, Json::Value& root) {
    auto& files = e2d::FileUtils::getInstance();
    std::string fullPath = files.fullPathForFilename(fileName);
    if (fullPath.empty()) {
        e2d::logTagged("data", "%s: not found in the search paths", fileName.c_str());
        return false;
    }
    std::vector<uint8_t> bytes = files.getDataFromFile(fullPath);
    std::string text(bytes.begin(), bytes.end());
    std::string error;
    if (!parseText(text, root, error)) {
        e2d::logTagged("data", "%s: not valid JSON: %s", fileName.c_str(), error.c_str());
        return false;
    }
    return true;
}

} // namespace kt_game_skyrift::JsonFields
