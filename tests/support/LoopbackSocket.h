// LoopbackSocket: raw TCP connections to a server on 127.0.0.1 from one of
// loopback's other addresses (127.0.0.x), which stand in for many peers, for
// tests and the load tool that play clients the HTTP library cannot (idle,
// trickling, malformed). Depends on POSIX sockets only.
#pragma once

#include <string>

namespace skyrift::test {

// A connected socket from `source` to 127.0.0.1:`port`; -1 on failure.
[[nodiscard]] int connectFrom(const std::string& source, int port);

// Sends the whole text (never raising SIGPIPE); false if the peer took less.
[[nodiscard]] bool sendText(int fd, const std::string& text);

} // namespace skyrift::test
