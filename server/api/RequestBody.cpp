// The body of a game request: the parameters as "key=value" pairs joined by '&' in ascending byte
// order of their keys, nothing escaped, then "&signature=" and 32 lower-case hexadecimal digits.
#include "server/api/RequestBody.h"

#include <string_view>

namespace skyrift::server {

namespace {

// Splits a request body into the signed text, the signature and the parameters, and refuses any
// form but the one expected. The signature is cut off at the last mark, and what precedes it is
// then read pair by pair. Each check returns a reason, and an empty string means success.
constexpr std::string_view SIGNATURE_MARK = "&signature=";
constexpr size_t SIGNATURE_DIGITS = 32;

bool isLowerHex(std::string_view text) {
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool hasControlCharacter(std::string_view text) {
    // Read as unsigned, so bytes from 0x80 up, as in UTF-8 text, are not mistaken for negative
    // values below 0x20.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

std::string readPairs(std::string_view text, std::map<std::string, std::string>& params) {
    std::string previousKey;
    size_t start = 0;
    // The <= matters for a trailing '&': in "a=1&" start reaches 4, the size, and the empty pair
    // there is refused. For "a=1" it becomes 4, past the size of 3, and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view pair = text.substr(start, end - start);
        size_t eq = pair.find('=');
        if (pair.empty()) return "an empty parameter (a stray '&')";
        if (eq == std::string_view::npos || eq == 0) return "a parameter without a key and '='";
        if (pair.find('=', eq + 1) != std::string_view::npos) return "a parameter with a second '='";
        std::string key(pair.substr(0, eq));
        // Comparing with the previous key alone also finds distant repeats: in "a=1&b=2&a=3" the
        // second a is not above b.
        if (!params.empty() && key <= previousKey)
            return "parameters not in ascending key order, or repeated";
        if (key == "signature") return "a second signature parameter";
        params.emplace(key, std::string(pair.substr(eq + 1)));
        previousKey = std::move(key);
        start = end + 1;
    }
    return "";
}

} // namespace

std::string RequestBody::parse(const std::string& body, RequestBody& out) {
    out = RequestBody{};
    if (body.size() > MAX_BYTES) return "the body is larger than 4 KiB";
    if (hasControlCharacter(body)) return "the body holds a control character";
    // An earlier mark stays in the signed text, where readPairs refuses its key.
    size_t mark = body.rfind(SIGNATURE_MARK);
    if (mark == std::string::npos || mark == 0) return "the body does not end with a signature";
    std::string_view signature = std::string_view(body).substr(mark + SIGNATURE_MARK.size());
    if (signature.size() != SIGNATURE_DIGITS || !isLowerHex(signature))
        return "the signature is not 32 lower-case hexadecimal digits";
    out.signedText = body.substr(0, mark);
    out.signature = std::string(signature);
    std::string problem = readPairs(out.signedText, out.params);
    // Pairs read before the problem are dropped, so a refused body leaves no parameters.
    if (!problem.empty()) out.params.clear();
    return problem;
}

} // namespace skyrift::server
