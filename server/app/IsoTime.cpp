// Times as operators read them: ISO 8601 in UTC, to the second ("2027-01-05T02:18:09Z").
#include "server/app/IsoTime.h"

#include <ctime>

namespace skyrift::server::IsoTime {

std::string utc(int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm broken{};
    char text[32];
    if (!gmtime_r(&time, &broken) || std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &broken) == 0)
        return "?";
    return text;
}

} // namespace skyrift::server::IsoTime
