// ReplyShape: one small rule table per reply, checked member by member.
#include "online/ReplyShape.h"

#include <initializer_list>

#include "data/JsonFields.h"

namespace kt_game_skyrift::ReplyShape {

namespace {

enum class Kind { INT, TEXT, FLAG, LIST, OBJECT };

// An entry written as {key, kind} is required; only a third value of false makes it optional.
struct Member {
    const char* key;
    Kind kind;
    // An element's member may be left out (its reader has a default for it),
    // but one that is there must be of its kind.
    bool required = true;
};

const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::INT:
        return "a whole number";
    case Kind::TEXT:
        return "text";
    case Kind::FLAG:
        return "a boolean";
    case Kind::LIST:
        return "a list";
    default:
        return "an object";
    }
}

// Accepts 5 and 5.0, rejects 5.5 and 3000000000. The range test stands before asInt because
// jsoncpp raises an error when a double does not fit an int.
bool isWholeNumber(const Json::Value& value) {
    return value.isInt() || (value.isDouble() && value.isConvertibleTo(Json::intValue) &&
                             value.asDouble() == static_cast<double>(value.asInt()));
}

bool hasKind(const Json::Value& value, Kind kind) {
    switch (kind) {
    case Kind::INT:
        return isWholeNumber(value);
    case Kind::TEXT:
        return value.isString();
    case Kind::FLAG:
        // Numbers pass as flags because ReplyFields::boolField reads them too, as true when not 0.
        return value.isBool() || isWholeNumber(value);
    case Kind::LIST:
        return value.isArray();
    default:
        return value.isObject();
    }
}

// Returns false in every case, so a check can fill in the problem and fail in one statement. With
// where "item." and key "gold" the text reads: item."gold" is missing or not a whole number.
bool fail(std::string& problem, const std::string& where, const char* key, Kind kind) {
    problem = where + "\"" + key + "\" is missing or not " + kindName(kind);
    return false;
}

// Stops at the first member that fails and leaves problem untouched on success. Members not listed
// in the table are ignored, so the server may add new ones. An empty where means the reply's data
// itself.
bool membersOf(const Json::Value& object, std::initializer_list<Member> members, const std::string& where,
               std::string& problem) {
    if (!object.isObject()) {
        problem = (where.empty() ? std::string("data") : where) + " is not an object";
        return false;
    }
    for (const Member& m : members) {
        const Json::Value& value = JsonFields::member(object, m.key);
        // Null matches none of the kinds, so an optional null is skipped here, while a required
        // one goes on to fail in hasKind.
        if (!m.required && value.isNull()) continue;
        if (!hasKind(value, m.kind)) return fail(problem, where, m.key, m.kind);
    }
    return true;
}

constexpr bool OPTIONAL = false;

// Every element of the list is an object with these members.
bool elementsOf(const Json::Value& list, const char* listKey, std::initializer_list<Member> members,
                std::string& problem) {
    // An empty list passes. The index goes into the problem text, so a bad level in the second
    // craft is reported as crafts[1]."level".
    int index = 0;
    for (const Json::Value& element : list) {
        const std::string where = std::string(listKey) + "[" + std::to_string(index++) + "].";
        if (!membersOf(element, members, where, problem)) return false;
    }
    return true;
}

const Json::Value& item(const ReplyEnvelope& reply) {
    return JsonFields::member(reply.data, "item");
}

} // namespace

bool login(const ReplyEnvelope& reply, std::string& problem) {
    // The kind is checked before asString is called below, since jsoncpp raises an error when a
    // list or object is read as text.
    if (!membersOf(reply.data, {{"session", Kind::TEXT}}, "", problem)) return false;
    if (!JsonFields::member(reply.data, "session").asString().empty()) return true;
    problem = "\"session\" is empty";
    return false;
}

// The order of the && chain matters: the first call proves that the four members are lists before
// elementsOf walks them. Inside a list, {} passes because its members are optional, but {"level":
// "3"} fails because the level is text.
bool userInfo(const ReplyEnvelope& reply, std::string& problem) {
    const Json::Value& data = reply.data;
    return membersOf(data,
                     {{"firstLogin", Kind::FLAG},
                      {"gold", Kind::INT},
                      {"craftId", Kind::INT},
                      {"bulletId", Kind::INT},
                      {"galaxyId", Kind::INT},
                      {"crafts", Kind::LIST},
                      {"bullets", Kind::LIST},
                      {"galaxyLevels", Kind::LIST},
                      {"scores", Kind::LIST}},
                     "", problem) &&
           elementsOf(JsonFields::member(data, "crafts"), "crafts", {{"craftId", Kind::INT, OPTIONAL}, {"level", Kind::INT, OPTIONAL}},
                      problem) &&
           elementsOf(JsonFields::member(data, "bullets"), "bullets",
                      {{"bulletId", Kind::INT, OPTIONAL}, {"level", Kind::INT, OPTIONAL}}, problem) &&
           elementsOf(JsonFields::member(data, "galaxyLevels"), "galaxyLevels",
                      {{"galaxyId", Kind::INT, OPTIONAL}, {"level", Kind::INT, OPTIONAL}}, problem) &&
           elementsOf(JsonFields::member(data, "scores"), "scores",
                      {{"scoreId", Kind::INT, OPTIONAL}, {"bestTime", Kind::INT, OPTIONAL}, {"star", Kind::INT, OPTIONAL}}, problem);
}

// Only the two lists themselves are checked; their elements are not looked at, so a list with
// entries of any shape passes.
bool shop(const ReplyEnvelope& reply, std::string& problem) {
    return membersOf(reply.data, {{"crafts", Kind::LIST}, {"bullets", Kind::LIST}}, "", problem);
}

// The first check reports a missing "item" under its own name; the second then looks inside it.
// The gold is required here, so a purchase reply without it is refused.
bool buy(const ReplyEnvelope& reply, std::string& problem) {
    return membersOf(reply.data, {{"item", Kind::OBJECT}}, "", problem) &&
           membersOf(item(reply), {{"itemType", Kind::INT}, {"itemId", Kind::INT}, {"gold", Kind::INT}}, "item.",
                     problem);
}

// Unlike buy and upgrade, this asks for no gold.
bool equip(const ReplyEnvelope& reply, std::string& problem) {
    return membersOf(reply.data, {{"item", Kind::OBJECT}}, "", problem) &&
           membersOf(item(reply), {{"itemType", Kind::INT}, {"itemId", Kind::INT}}, "item.", problem);
}

// Both the level and the gold must be there, in addition to the two members that name the item.
bool upgrade(const ReplyEnvelope& reply, std::string& problem) {
    return membersOf(reply.data, {{"item", Kind::OBJECT}}, "", problem) &&
           membersOf(item(reply),
                     {{"itemType", Kind::INT}, {"itemId", Kind::INT}, {"level", Kind::INT}, {"gold", Kind::INT}},
                     "item.", problem);
}

// Accepts every reply, even one whose data is null, and never writes problem. It has the same
// signature as the other checks, so it can be used wherever one of them can.
bool anything(const ReplyEnvelope&, std::string&) {
    return true;
}

} // namespace kt_game_skyrift::ReplyShape
