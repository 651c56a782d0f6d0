// Log lines to standard error, tagged by subsystem: "[tag] message".
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace e2d {
namespace {
std::mutex logMutex;
LogSink currentSink = nullptr;
} // namespace

void logTaggedV(const char* tag, const char* format, va_list args) {
    char buffer[2048];
    int prefix = std::snprintf(buffer, sizeof buffer, "[%s] ", tag);
    if (prefix < 0) return;
    std::vsnprintf(buffer + prefix, sizeof buffer - static_cast<size_t>(prefix), format, args);
    std::lock_guard<std::mutex> lock(logMutex);
    if (currentSink) {
        currentSink(buffer);
    } else {
#ifdef __ANDROID__
        // A phone app's standard error goes nowhere; logcat is where its developer looks.
        __android_log_write(ANDROID_LOG_INFO, "skyrift", buffer);
#else
        std::fprintf(stderr, "%s\n", buffer);
#endif
    }
}

void logTagged(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    logTaggedV(tag, format, args);
    va_end(args);
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logTaggedV("game", format, args);
    va_end(args);
}

void setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(logMutex);
    currentSink = sink;
}

} // namespace e2d
