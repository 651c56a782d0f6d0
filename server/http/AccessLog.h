// One line per request: the time, the route, the method (a known method's
// name only), the result and the time taken. Never a body, session, token or
// signature.
#pragma once

#include <string>

namespace skyrift::server {

class AccessLog {
public:
    // An empty path writes to standard error; a file that cannot be opened falls
    // back to standard error with a log line.
    explicit AccessLog(const std::string& path);
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    // Safe from any thread without a lock: each line is one append to the
    // file, which the system never interleaves with another.
    void write(const char* route, const std::string& method, int result, double milliseconds);

private:
    int fd = 2;
};

} // namespace skyrift::server
