// Log lines to standard error, tagged by subsystem: "[tag] message".
// Every subsystem logs through here so a run's output can be grepped by tag.
#pragma once

#include <cstdarg>
#include <string>

namespace e2d {

// printf-style; the line gets a trailing newline.
void logTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logTaggedV(const char* tag, const char* format, va_list args);

// The game's free-form debug log (tag "game").
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Tests capture log output through a sink; nullptr restores standard error.
using LogSink = void (*)(const std::string& line);
void setLogSink(LogSink sink);

} // namespace e2d
