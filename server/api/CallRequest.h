// One checked request as a call sees it: its parameters (the required ones
// present, the numeric ones numbers), its signature, the account of its
// session (0 for the login) and the server time it is handled at.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

namespace skyrift::server {

struct CallRequest {
    std::map<std::string, std::string> params;
    std::string signature;
    int64_t accountId = 0;
    int64_t now = 0;

    const std::string& text(const std::string& key) const {
        static const std::string none;
        auto it = params.find(key);
        return it == params.end() ? none : it->second;
    }
    // Only for parameters the method table lists as numbers, which are checked before.
    int64_t number(const std::string& key) const { return std::strtoll(text(key).c_str(), nullptr, 10); }
    int integer(const std::string& key) const { return static_cast<int>(number(key)); }
};

} // namespace skyrift::server
