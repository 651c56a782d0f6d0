// JsonText: the one way any JSON text from outside (a server reply, a content
// file, the identity service's answer) becomes a jsoncpp value.
//
// jsoncpp's reader throws when a text nests deeper than its stack limit (a
// thousand '[' are enough) and on a few other malformed inputs; here every
// such error is caught and reported as "not JSON", like any syntax error, so
// no caller can be brought down by what it was sent.
//
// Depends on jsoncpp and the standard library only: the server compiles it too.
#pragma once

#include <cstddef>
#include <string>

#include <json/json.h>

namespace kt_game_skyrift::JsonText {

// How deep arrays and objects may nest; anything deeper is not JSON to us.
inline constexpr int MAX_NESTING = 200;

// Parses the whole text (comments not kept). False, with the reason in
// `error` and `root` left null, when it is not JSON.
[[nodiscard]] bool parse(const char* begin, const char* end, Json::Value& root, std::string& error);
[[nodiscard]] bool parse(const std::string& text, Json::Value& root, std::string& error);

} // namespace kt_game_skyrift::JsonText
