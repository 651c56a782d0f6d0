// Reading members of a bridge answer with fallbacks.
#include "online/AnswerFields.h"

namespace kt_game_skyrift::AnswerFields {

namespace {
// Null means the key is missing; otherwise the pointer refers into the answer's map, so use it
// only while the answer lives unchanged.
const e2d::Value* memberOf(const e2d::Value& answer, const char* key) {
    const e2d::ValueMap& map = answer.asValueMap();
    auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}
} // namespace

// The fallback stands in for a missing member only: a stored 0 is returned as 0 even when the
// fallback is 5.
int intOf(const e2d::Value& answer, const char* key, int fallback) {
    const e2d::Value* member = memberOf(answer, key);
    return member ? member->asInt() : fallback;
}

bool boolOf(const e2d::Value& answer, const char* key, bool fallback) {
    const e2d::Value* member = memberOf(answer, key);
    return member ? member->asBool() : fallback;
}

std::string textOf(const e2d::Value& answer, const char* key, const std::string& fallback) {
    const e2d::Value* member = memberOf(answer, key);
    return member ? member->asString() : fallback;
}

} // namespace kt_game_skyrift::AnswerFields
