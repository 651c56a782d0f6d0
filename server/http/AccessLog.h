// One line per request: the time, the route, the method (a known method's
// name only), the result and the time taken. Never a body, session, token or
// signature.
#pragma once

#include <cstdio>
#include <mutex>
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

    void write(const char* route, const std::string& method, int result, double milliseconds);

private:
    std::FILE* out = stderr;
    std::mutex lock;
};

} // namespace skyrift::server
