// The server's clock: wall-clock seconds since 1970 plus an offset that tests
// use to move the server a day ahead without waiting for it.
#pragma once

#include <chrono>
#include <cstdint>

namespace skyrift::server {

class ServerClock {
public:
    explicit ServerClock(int64_t offsetSeconds = 0) : offset(offsetSeconds) {}

    int64_t now() const {
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count() + offset;
    }
    // Days since 1970 in UTC: the daily gift's "server day".
    int64_t today() const { return dayOf(now()); }
    static int64_t dayOf(int64_t seconds) {
        return seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    }

private:
    int64_t offset;
};

} // namespace skyrift::server
