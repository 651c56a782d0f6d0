// Tolerant jsoncpp reads shared by the catalogues and the level reader.
#include "data/JsonFields.h"

#include <memory>

#include "data/JsonText.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace kt_game_skyrift::JsonFields {

// Turns text or a whole file into a JSON value, and gives record scopes a way into the game's log.
// parseFile resolves the name through the search paths, loads the bytes and hands them to
// parseText, which passes them to JsonText; a failure at either stage is logged and returned as
// false.
bool parseText(const std::string& text, Json::Value& root, std::string& error) {
    return JsonText::parse(text, root, error);
}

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

// The lambda captures nothing, which lets it convert to the plain function pointer that Reporter
// is.
LoggedRecordScope::LoggedRecordScope(std::string record)
    : RecordScope(std::move(record),
                  [](const std::string& line) { e2d::logTagged("data", "%s", line.c_str()); }) {}

} // namespace kt_game_skyrift::JsonFields
