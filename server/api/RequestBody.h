// The body of a game request: the parameters as "key=value" pairs joined by
// '&' in ascending byte order of their keys, nothing escaped, then
// "&signature=" and 32 lower-case hexadecimal digits. Anything else (an empty
// pair, a pair with no or a second '=', an empty key, keys out of order or
// repeated, a control character, a signature elsewhere) is refused, so that
// exactly one parameter list belongs to each signed text.
#pragma once

#include <map>
#include <string>

namespace skyrift::server {

struct RequestBody {
    // The longest real request (a guest upload of every level) is well under 1 KiB.
    static constexpr size_t MAX_BYTES = 4 * 1024;

    // The text the signature covers: everything before "&signature=".
    std::string signedText;
    std::string signature;
    std::map<std::string, std::string> params;

    // Empty when `body` is well formed (with `out` filled), else the reason.
    static std::string parse(const std::string& body, RequestBody& out);
};

} // namespace skyrift::server
