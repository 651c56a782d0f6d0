// A browser form's body, "platform=facebook&player=ann" with %XX and '+' escapes, as fields.
#include "server/http/FormFields.h"

namespace skyrift::server {

namespace {

// Splits a form body at the raw '&' and '=' and only then decodes each piece, so an escaped
// separator such as %26 stays inside its key or value.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::string FormFields::decode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, 'A'; the loop's own ++i passes the last digit.
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::map<std::string, std::string> FormFields::parse(const std::string& body) {
    std::map<std::string, std::string> fields;
    size_t start = 0;
    // A start equal to the size yields one last empty pair, which is skipped; end + 1 then ends
    // the loop.
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        // Only the first '=' splits: "a=b=c" gives a the value "b=c".
        const size_t eq = pair.find('=');
        if (!pair.empty())
            fields.emplace(decode(pair.substr(0, eq)), eq == std::string::npos ? "" : decode(pair.substr(eq + 1)));
        start = end + 1;
    }
    return fields;
}

} // namespace skyrift::server
