// LoggableUrl: see the header.
#include "engine/base/LoggableUrl.h"

#include <algorithm>

namespace e2d {

std::string loggableUrl(const std::string& url) {
    std::string kept = url.substr(0, url.find_first_of("?#"));
    const size_t scheme = kept.find("://");
    const size_t authorityStart = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t authorityEnd = std::min(kept.find('/', authorityStart), kept.size());
    // The last '@' ends the credentials: a password may itself hold an unescaped '@'.
    const size_t at = kept.rfind('@', authorityEnd == 0 ? 0 : authorityEnd - 1);
    if (at != std::string::npos && at >= authorityStart && at < authorityEnd) {
        kept.erase(authorityStart, at + 1 - authorityStart);
    }
    return kept;
}

} // namespace e2d
