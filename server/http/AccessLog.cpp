#include "server/http/AccessLog.h"

#include <ctime>

#include "server/app/Log.h"

namespace skyrift::server {

AccessLog::AccessLog(const std::string& path) {
    if (path.empty()) return;
    if (std::FILE* file = std::fopen(path.c_str(), "a"))
        out = file;
    else
        logLine("http", "the access log %s cannot be opened; writing it to standard error", path.c_str());
}

AccessLog::~AccessLog() {
    if (out != stderr) std::fclose(out);
}

void AccessLog::write(const char* route, const std::string& method, int result, double milliseconds) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::lock_guard<std::mutex> hold(lock);
    std::fprintf(out, "%s %s %s result=%d %.2fms\n", stamp, route, method.c_str(), result, milliseconds);
    std::fflush(out);
}

} // namespace skyrift::server
