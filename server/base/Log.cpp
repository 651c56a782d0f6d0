// Tagged log lines on standard error, one line per call, safe from any thread.
#include "server/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace skyrift::server {

namespace {
std::atomic<bool> enabled{true};
std::mutex outputLock;
} // namespace

void setLogEnabled(bool on) {
    enabled = on;
}

void logLine(const char* tag, const char* format, ...) {
    if (!enabled) return;
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::lock_guard<std::mutex> hold(outputLock);
    std::fprintf(stderr, "[%s] %s\n", tag, text);
}

} // namespace skyrift::server
