// Reading members of a bridge answer: the answer is usually a map, but it
// comes from the other side, so any member may be missing or of another kind.
// A missing member, or an answer that is not a map, gives the fallback; a
// member of another scalar kind converts as engine values do.
#pragma once

#include <string>

#include "engine/base/Value.h"

namespace kt_game_skyrift::AnswerFields {

int intOf(const e2d::Value& answer, const char* key, int fallback = 0);
bool boolOf(const e2d::Value& answer, const char* key, bool fallback = false);
std::string textOf(const e2d::Value& answer, const char* key, const std::string& fallback = "");

} // namespace kt_game_skyrift::AnswerFields
