#include "server/rules/JsonRead.h"

#include <fstream>
#include <sstream>

#include "data/JsonFields.h"
#include "server/app/Log.h"

namespace skyrift::server::JsonRead {

bool parse(const std::string& text, Json::Value& root, std::string& error) {
    return kt_game_skyrift::JsonFields::parseText(text, root, error);
}

bool parseFile(const std::string& path, Json::Value& root) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logLine("content", "%s: cannot be read", path.c_str());
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    if (!parse(bytes.str(), root, error)) {
        logLine("content", "%s: not valid JSON: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

std::string write(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

} // namespace skyrift::server::JsonRead
