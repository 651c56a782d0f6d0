// Tolerant reads of jsoncpp values for the content catalogues and level files:
// parsing files through the search paths here, the field reads in
// JsonFieldReads.h, and the record scope that reports to the game's log.
//
// Content is hand-written and the shop list comes from the network, so a
// value of the wrong kind must give the field's default instead of the
// exception jsoncpp would raise when asked to convert it.
#pragma once

#include <string>
#include <vector>

#include <json/json.h>

#include "data/JsonFieldReads.h"

namespace kt_game_skyrift::JsonFields {

// Reads a whole file through the search paths and parses it (comments not
// kept). False, with a tagged log line, when the file is missing or not JSON.
[[nodiscard]] bool parseFile(const std::string& fileName, Json::Value& root);
[[nodiscard]] bool parseText(const std::string& text, Json::Value& root, std::string& error);

// A record scope whose lines go to the game's log under the "data" tag.
class LoggedRecordScope : public RecordScope {
public:
    explicit LoggedRecordScope(std::string record);
};

} // namespace kt_game_skyrift::JsonFields
