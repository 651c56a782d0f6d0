// The limits every connection lives under: how long it may sit idle between
// requests, how long a request's headers and then its body may take to
// arrive, how large they may be, and how many connections one peer address
// may hold.
#pragma once

#include <chrono>
#include <cstddef>

namespace skyrift::server {

struct HttpLimits {
    // An idle keep-alive connection holds only its socket; it is closed after this.
    std::chrono::seconds keepAliveIdle{30};
    // From a request's first byte to the end of its headers, and from there to
    // the end of its body: a trickling client is cut off, however steadily it sends.
    std::chrono::seconds headerDeadline{10};
    std::chrono::seconds bodyDeadline{10};
    std::chrono::seconds writeDeadline{10};
    size_t headerBytes = 8 * 1024;
    // Larger bodies are refused with 413 before they are read; below it the
    // API answers an oversized body with a refusal of its own, which the client can show.
    size_t bodyBytes = 64 * 1024;
    size_t connectionsPerAddress = 256;

    // The limits with one deadline for headers and for the body.
    static HttpLimits withDeadline(int requestSeconds, int keepAliveSeconds, size_t perAddress) {
        HttpLimits limits;
        limits.headerDeadline = limits.bodyDeadline = std::chrono::seconds(requestSeconds);
        limits.keepAliveIdle = std::chrono::seconds(keepAliveSeconds);
        limits.connectionsPerAddress = perAddress;
        return limits;
    }
};

} // namespace skyrift::server
