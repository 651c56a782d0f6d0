// Tolerant jsoncpp reads shared by the catalogues, the level reader and the
// game server. Nothing here touches the engine (parseFile, which reads through
// the engine's search paths, lives in JsonFieldsFile.cpp), so the server can
// compile this file and read the content by the very same rules.
#include "data/JsonFields.h"

#include <cmath>
#include <limits>
#include <memory>

namespace kt_game_skyrift::JsonFields {

bool parseText(const std::string& text, Json::Value& root, std::string& error) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    return reader->parse(text.data(), text.data() + text.size(), &root, &error);
}

const Json::Value& member(const Json::Value& object, const char* key) {
    static const Json::Value none;
    if (!object.isObject()) return none;
    const Json::Value* found = object.find(key, key + std::char_traits<char>::length(key));
    return found ? *found : none;
}

int asInt(const Json::Value& value, int defaultValue) {
    if (value.isInt()) return value.asInt();
    if (value.isBool()) return value.asBool() ? 1 : 0;
    if (value.isDouble()) {
        double d = value.asDouble();
        if (std::isfinite(d) && d > std::numeric_limits<int>::min() - 1.0 &&
            d < std::numeric_limits<int>::max() + 1.0) {
            return static_cast<int>(d);
        }
    }
    return defaultValue;
}

float asFloat(const Json::Value& value, float defaultValue) {
    if (value.isNumeric()) return value.asFloat();
    if (value.isBool()) return value.asBool() ? 1.0f : 0.0f;
    return defaultValue;
}

std::string asString(const Json::Value& value, const std::string& defaultValue) {
    if (value.isString() || value.isNumeric() || value.isBool()) return value.asString();
    return defaultValue;
}

int intField(const Json::Value& object, const char* key, int defaultValue) {
    return asInt(member(object, key), defaultValue);
}

float floatField(const Json::Value& object, const char* key, float defaultValue) {
    return asFloat(member(object, key), defaultValue);
}

std::string stringField(const Json::Value& object, const char* key, const std::string& defaultValue) {
    return asString(member(object, key), defaultValue);
}

std::vector<int> intList(const Json::Value& object, const char* key) {
    std::vector<int> out;
    const Json::Value& array = member(object, key);
    if (!array.isArray()) return out;
    for (const Json::Value& element : array)
        out.push_back(asInt(element));
    return out;
}

std::vector<float> floatList(const Json::Value& object, const char* key) {
    std::vector<float> out;
    const Json::Value& array = member(object, key);
    if (!array.isArray()) return out;
    for (const Json::Value& element : array)
        out.push_back(asFloat(element));
    return out;
}

} // namespace kt_game_skyrift::JsonFields
