// Forgiving reads of jsoncpp values: content files are hand-written and request data comes from
// outside, so a value of the wrong kind yields the default instead of the exception jsoncpp would
// throw.
#include "server/rules/JsonRead.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>

#include "data/JsonText.h"
#include "server/base/Log.h"

namespace skyrift::server::JsonRead {

namespace {

bool toInt(const Json::Value& value, int& out) {
    if (value.isInt()) return out = value.asInt(), true;
    if (!value.isDouble()) return false;
    double d = value.asDouble();
    if (!std::isfinite(d) || d <= std::numeric_limits<int>::min() - 1.0 ||
        d >= std::numeric_limits<int>::max() + 1.0)
        return false;
    out = static_cast<int>(d);
    return true;
}

} // namespace

bool parse(const std::string& text, Json::Value& root, std::string& error) {
    return kt_game_skyrift::JsonText::parse(text, root, error);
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

const Json::Value& member(const Json::Value& object, const char* key) {
    static const Json::Value none;
    if (!object.isObject()) return none;
    const Json::Value* found = object.find(key, key + std::char_traits<char>::length(key));
    return found ? *found : none;
}

int integer(const Json::Value& object, const char* key, int fallback) {
    int out = fallback;
    return toInt(member(object, key), out) ? out : fallback;
}

std::string write(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

} // namespace skyrift::server::JsonRead
