// Building the body of a game-server request, as pure functions.
//
// A request is a set of text parameters. They are written in key order as
// "key=value&key=value" with nothing escaped, signed with the MD5 of the
// secret prefix, that text and the secret suffix, and sent as that text
// followed by "&signature=" and the 32 lower-case hex digits. The server
// rebuilds the same text from the pairs it receives and compares digests.
//
// Depends on: OpenSSL's libcrypto (MD5) and the standard library.
#pragma once

#include <map>
#include <string>

namespace kt_game_skyrift::ServerRequest {

using Params = std::map<std::string, std::string>;

// The first key whose key or value holds '&', '=' or a control character,
// which the unescaped form cannot carry without changing the pairs the
// server reads; empty when every pair can be sent.
std::string unsendableKey(const Params& params);
// "k1=v1&k2=v2..." in byte-wise key order; empty for no parameters.
std::string paramsString(const Params& params);
// 32 lower-case hex digits.
std::string md5Hex(const std::string& text);
std::string signature(const std::string& prefix, const std::string& paramsText, const std::string& suffix);
// paramsText + "&signature=" + signature.
std::string body(const Params& params, const std::string& prefix, const std::string& suffix);
// The parameter string with the values of "session" and "access_token"
// replaced, for log lines: credentials never reach the log.
std::string loggableParams(const Params& params);

} // namespace kt_game_skyrift::ServerRequest
