// Tolerant jsoncpp reads shared by the catalogues and the level reader.
#include "data/JsonFields.h"

#include <cmath>
#include <limits>
#include <memory>

#include "data/JsonText.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace kt_game_skyrift::JsonFields {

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

namespace {

const std::string* currentRecord = nullptr;

bool readsAsInt(const Json::Value& value) {
    if (value.isInt() || value.isBool()) return true;
    if (!value.isDouble()) return false;
    const double d = value.asDouble();
    return std::isfinite(d) && d > std::numeric_limits<int>::min() - 1.0 &&
           d < std::numeric_limits<int>::max() + 1.0;
}

bool readsAsFloat(const Json::Value& value) {
    if (value.isBool()) return true;
    return value.isNumeric() && std::isfinite(value.asFloat());
}

bool readsAsString(const Json::Value& value) {
    return value.isString() || value.isNumeric() || value.isBool();
}

// A missing member is an ordinary default; a present one that does not read is worth a line.
void reportIfUnreadable(const Json::Value& value, bool (*reads)(const Json::Value&), const char* key,
                        const char* wanted, int index = -1) {
    if (!currentRecord || value.isNull() || reads(value)) return;
    if (index < 0) {
        e2d::logTagged("data", "%s: member \"%s\" is not %s; its default is used", currentRecord->c_str(),
                       key, wanted);
    } else {
        e2d::logTagged("data", "%s: element %d of member \"%s\" is not %s; its default is used",
                       currentRecord->c_str(), index, key, wanted);
    }
}

template <typename T>
std::vector<T> listOf(const Json::Value& object, const char* key, bool (*reads)(const Json::Value&),
                      const char* wanted, T (*convert)(const Json::Value&, T)) {
    std::vector<T> out;
    const Json::Value& array = member(object, key);
    if (!array.isArray()) {
        reportIfUnreadable(
            array, [](const Json::Value&) { return false; }, key, "a list");
        return out;
    }
    int index = 0;
    for (const Json::Value& element : array) {
        reportIfUnreadable(element, reads, key, wanted, index++);
        out.push_back(convert(element, T{}));
    }
    return out;
}

} // namespace

RecordScope::RecordScope(std::string record) : record_(std::move(record)), previous_(currentRecord) {
    currentRecord = &record_;
}

RecordScope::~RecordScope() {
    currentRecord = previous_;
}

const Json::Value& member(const Json::Value& object, const char* key) {
    static const Json::Value none;
    if (!object.isObject()) return none;
    const Json::Value* found = object.find(key, key + std::char_traits<char>::length(key));
    return found ? *found : none;
}

int asInt(const Json::Value& value, int defaultValue) {
    if (!readsAsInt(value)) return defaultValue;
    if (value.isBool()) return value.asBool() ? 1 : 0;
    return value.isInt() ? value.asInt() : static_cast<int>(value.asDouble());
}

float asFloat(const Json::Value& value, float defaultValue) {
    if (!readsAsFloat(value)) return defaultValue;
    if (value.isBool()) return value.asBool() ? 1.0f : 0.0f;
    return value.asFloat();
}

std::string asString(const Json::Value& value, const std::string& defaultValue) {
    if (readsAsString(value)) return value.asString();
    return defaultValue;
}

int intField(const Json::Value& object, const char* key, int defaultValue) {
    const Json::Value& value = member(object, key);
    reportIfUnreadable(value, readsAsInt, key, "a whole number");
    return asInt(value, defaultValue);
}

float floatField(const Json::Value& object, const char* key, float defaultValue) {
    const Json::Value& value = member(object, key);
    reportIfUnreadable(value, readsAsFloat, key, "a number");
    return asFloat(value, defaultValue);
}

std::string stringField(const Json::Value& object, const char* key, const std::string& defaultValue) {
    const Json::Value& value = member(object, key);
    reportIfUnreadable(value, readsAsString, key, "text");
    return asString(value, defaultValue);
}

std::vector<int> intList(const Json::Value& object, const char* key) {
    return listOf<int>(object, key, readsAsInt, "a whole number", asInt);
}

std::vector<float> floatList(const Json::Value& object, const char* key) {
    return listOf<float>(object, key, readsAsFloat, "a number", asFloat);
}

} // namespace kt_game_skyrift::JsonFields
