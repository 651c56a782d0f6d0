// Tagged log lines on standard error, one line per call, safe from any thread.
// Depends on: the standard library.
#pragma once

namespace skyrift::server {

// printf-style; the tag names the subsystem ("http", "store", "rules" ...).
void logLine(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Tests and the fuzz target silence the server's log.
void setLogEnabled(bool enabled);

} // namespace skyrift::server
