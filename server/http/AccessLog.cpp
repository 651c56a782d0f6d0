// One line per request: the time, the route, the method (a known method's name only), the result
// and the time taken.
#include "server/http/AccessLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "server/base/Log.h"

namespace skyrift::server {

AccessLog::AccessLog(const std::string& path) {
    if (path.empty()) return;
    int opened = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (opened >= 0)
        fd = opened;
    else
        logLine("http", "the access log %s cannot be opened; writing it to standard error", path.c_str());
}

AccessLog::~AccessLog() {
    if (fd != 2) ::close(fd);
}

void AccessLog::write(const char* route, const std::string& method, int result, double milliseconds) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    char line[256];
    int length = std::snprintf(line, sizeof line, "%s %s %.64s result=%d %.2fms\n", stamp, route,
                               method.c_str(), result, milliseconds);
    if (length <= 0) return;
    // snprintf returns the length the whole line would have had. At 300, the buffer holds 255
    // characters and a terminator, so length becomes 255 and the last character gives way to the
    // newline.
    if (static_cast<size_t>(length) >= sizeof line) {
        length = sizeof line - 1;
        line[length - 1] = '\n';
    }
    // A log line that cannot be written is not worth failing a request over.
    [[maybe_unused]] ssize_t written = ::write(fd, line, static_cast<size_t>(length));
}

} // namespace skyrift::server
