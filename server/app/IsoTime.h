// Times as operators read them: ISO 8601 in UTC, to the second
// ("2027-01-05T02:18:09Z"). Depends on: the C library's gmtime_r.
#pragma once

#include <cstdint>
#include <string>

namespace skyrift::server::IsoTime {

// Seconds since the Unix epoch; a time the C library cannot break down gives "?".
std::string utc(int64_t seconds);

} // namespace skyrift::server::IsoTime
