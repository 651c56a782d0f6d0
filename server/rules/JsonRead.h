// Reading and writing whole JSON texts and files for the server. Values are
// read with the game's own forgiving readers (src/data/JsonFields), so the
// server takes the content files by exactly the client's rules.
// Depends on: jsoncpp.
#pragma once

#include <string>
#include <vector>

#include <json/json.h>

namespace skyrift::server::JsonRead {

// Parses a whole text (comments not kept); false with the reason in `error`.
[[nodiscard]] bool parse(const std::string& text, Json::Value& root, std::string& error);
// Reads and parses a file; false with a tagged log line naming the file.
[[nodiscard]] bool parseFile(const std::string& path, Json::Value& root);

// Compact one-line JSON.
std::string write(const Json::Value& value);

} // namespace skyrift::server::JsonRead
