// XmlDepth: a single pass over the text, skipping comments, CDATA sections,
// declarations and quoted attribute values, counting start and end tags.
#include "engine/io/XmlDepth.h"

#include <string_view>

namespace e2d {
namespace {

// Position just past `terminator`, or the end of the text.
size_t skipPast(std::string_view text, size_t from, std::string_view terminator) {
    const size_t found = text.find(terminator, from);
    return found == std::string_view::npos ? text.size() : found + terminator.size();
}

// Position of the '>' that ends the tag opened before `from`, quotes honoured.
size_t tagClose(std::string_view text, size_t from) {
    char quote = 0;
    for (size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return text.size();
}

} // namespace

int XmlDepth::measure(const char* bytes, size_t size, int limit) {
    if (!bytes) return 0;
    const std::string_view text(bytes, size);
    int depth = 0;
    int deepest = 0;
    size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        const std::string_view rest = text.substr(at);
        if (rest.rfind("<!--", 0) == 0) {
            at = skipPast(text, at + 4, "-->");
        } else if (rest.rfind("<![CDATA[", 0) == 0) {
            at = skipPast(text, at + 9, "]]>");
        } else if (rest.size() > 1 && (rest[1] == '?' || rest[1] == '!')) {
            at = skipPast(text, at + 2, ">");
        } else if (rest.size() > 1 && rest[1] == '/') {
            if (depth > 0) --depth;
            at = skipPast(text, at + 2, ">");
        } else {
            const size_t close = tagClose(text, at + 1);
            const bool selfClosing = close < text.size() && text[close - 1] == '/';
            if (depth + 1 > deepest) deepest = depth + 1;
            if (deepest > limit) return limit + 1;
            if (!selfClosing) ++depth;
            at = close < text.size() ? close + 1 : close;
        }
    }
    return deepest;
}

} // namespace e2d
