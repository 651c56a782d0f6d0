// JsonFieldReads: the conversions, the per-key defaults and the record scope.
#include "data/JsonFieldReads.h"

#include <cmath>
#include <limits>

namespace kt_game_skyrift::JsonFields {

namespace {

// Reads members out of parsed JSON so that a value of the wrong kind ends as a default and not as
// an exception. A field read fetches the value with member, passes it to reportIfUnreadable with a
// readsAs test, then converts it with the as function that applies the same test. Lists do this
// element by element. Reports go to the scope this pointer names; while it is null the reads give
// the same results silently.
const RecordScope* current = nullptr;

bool readsAsInt(const Json::Value& value) {
    if (value.isInt() || value.isBool()) return true;
    if (!value.isDouble()) return false;
    const double d = value.asDouble();
    // The cast truncates, so the limits lie one beyond int's: 2147483647.5 passes and becomes
    // 2147483647, while 2147483648 is refused because casting it would be undefined.
    return std::isfinite(d) && d > std::numeric_limits<int>::min() - 1.0 &&
           d < std::numeric_limits<int>::max() + 1.0;
}

bool readsAsFloat(const Json::Value& value) {
    if (value.isBool()) return true;
    // Tested after narrowing to float: 1e39 is a finite double but has no finite float, so it is
    // refused.
    return value.isNumeric() && std::isfinite(value.asFloat());
}

bool readsAsString(const Json::Value& value) {
    // Null is left out on purpose: jsoncpp would turn it into empty text, and the caller's default
    // would be lost.
    return value.isString() || value.isNumeric() || value.isBool();
}

// A missing member is an ordinary default; a present one that does not read is worth a line.
void reportIfUnreadable(const Json::Value& value, bool (*reads)(const Json::Value&), const char* key,
                        const char* wanted, int index = -1) {
    const RecordScope* scope = currentScope();
    // An explicit null in the file counts as missing, so it is not reported either.
    if (!scope || value.isNull() || reads(value)) return;
    std::string line = scope->record() + ": ";
    if (index >= 0) line += "element " + std::to_string(index) + " of ";
    line += "member \"" + std::string(key) + "\" is not " + wanted + "; its default is used";
    scope->report(line);
}

template <typename T>
std::vector<T> listOf(const Json::Value& object, const char* key, bool (*reads)(const Json::Value&),
                      const char* wanted, T (*convert)(const Json::Value&, T)) {
    std::vector<T> out;
    const Json::Value& array = member(object, key);
    if (!array.isArray()) {
        // The test refuses everything, so any present value that is not an array is reported; a
        // missing one is still skipped as null.
        reportIfUnreadable(
            array, [](const Json::Value&) { return false; }, key, "a list");
        return out;
    }
    int index = 0;
    for (const Json::Value& element : array) {
        reportIfUnreadable(element, reads, key, wanted, index++);
        // An unreadable element keeps its place as zero, so later ones do not shift: [5, "x", 7]
        // reads as 5, 0, 7.
        out.push_back(convert(element, T{}));
    }
    return out;
}

} // namespace

RecordScope::RecordScope(std::string record, Reporter report)
    : record_(std::move(record)), report_(report), previous_(current) {
    current = this;
}

RecordScope::~RecordScope() {
    // Restores the scope that was live before, which is right only when scopes end in the reverse
    // order of their creation.
    current = previous_;
}

const RecordScope* currentScope() {
    return current;
}

void RecordScope::report(const std::string& line) const {
    if (report_) report_(line);
}

const Json::Value& member(const Json::Value& object, const char* key) {
    // Static because a reference to it is returned; a found member's reference lives only as long
    // as the object it came from.
    static const Json::Value none;
    if (!object.isObject()) return none;
    const Json::Value* found = object.find(key, key + std::char_traits<char>::length(key));
    return found ? *found : none;
}

int asInt(const Json::Value& value, int defaultValue) {
    if (!readsAsInt(value)) return defaultValue;
    // Booleans go first, since isInt is false for them and the line below would treat them as
    // doubles.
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
