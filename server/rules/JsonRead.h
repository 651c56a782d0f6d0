// Forgiving reads of jsoncpp values: content files are hand-written and
// request data comes from outside, so a value of the wrong kind yields the
// default instead of the exception jsoncpp would throw.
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

const Json::Value& member(const Json::Value& object, const char* key);
// Whole numbers within 32 bits, fractions truncated toward zero; else the default.
int integer(const Json::Value& object, const char* key, int fallback = 0);

// Compact one-line JSON.
std::string write(const Json::Value& value);

} // namespace skyrift::server::JsonRead
