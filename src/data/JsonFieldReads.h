// JsonFieldReads: tolerant reads of jsoncpp values, shared by the game's
// catalogue and level readers and by the server, which reads the same files.
//
// Content is hand-written and the shop list comes from the network, so a
// value of the wrong kind must give the field's default instead of the
// exception jsoncpp would raise when asked to convert it.
// Depends on: jsoncpp and the standard library (nothing of the engine).
#pragma once

#include <string>
#include <vector>

#include <json/json.h>

namespace kt_game_skyrift::JsonFields {

// While a scope is alive, a member that is present but of the wrong kind (or
// a number out of range) read through the *Field and *List functions is
// reported with the member and the scope's record, e.g. "craft record 3", and
// the default is used as before. Scopes do not nest; the last one wins.
class RecordScope {
public:
    // Where a scope's lines go: the game's log, the server's, a test's list.
    using Reporter = void (*)(const std::string& line);
    RecordScope(std::string record, Reporter report);
    ~RecordScope();
    RecordScope(const RecordScope&) = delete;
    RecordScope& operator=(const RecordScope&) = delete;

    const std::string& record() const { return record_; }
    void report(const std::string& line) const;

private:
    std::string record_;
    Reporter report_;
    const RecordScope* previous_;
};

// The innermost live scope, or null.
const RecordScope* currentScope();

// The member of an object, or null for a missing key or a non-object.
const Json::Value& member(const Json::Value& object, const char* key);

// Numbers (and booleans) convert, fractions are truncated toward zero;
// anything else, or a number beyond 32 bits, gives the default.
int asInt(const Json::Value& value, int defaultValue = 0);
// Likewise; a number no float can hold finitely gives the default too.
float asFloat(const Json::Value& value, float defaultValue = 0.0f);
// Text stays text, numbers and booleans are written out; others give the default.
std::string asString(const Json::Value& value, const std::string& defaultValue = "");

int intField(const Json::Value& object, const char* key, int defaultValue = 0);
float floatField(const Json::Value& object, const char* key, float defaultValue = 0.0f);
std::string stringField(const Json::Value& object, const char* key, const std::string& defaultValue = "");

// An array member converted element by element; a missing or non-array member
// gives an empty list.
std::vector<int> intList(const Json::Value& object, const char* key);
std::vector<float> floatList(const Json::Value& object, const char* key);

} // namespace kt_game_skyrift::JsonFields
