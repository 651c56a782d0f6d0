// A browser form's body, "platform=facebook&player=ann" with %XX and '+'
// escapes, as fields. A repeated key keeps its first value; a broken escape
// is taken as it stands.
#pragma once

#include <map>
#include <string>

namespace skyrift::server {

class FormFields {
public:
    static std::map<std::string, std::string> parse(const std::string& body);
    static std::string decode(const std::string& text);
};

} // namespace skyrift::server
