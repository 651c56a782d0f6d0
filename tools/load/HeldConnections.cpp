// The connections an unfair crowd holds open beside the real players: idle keep-alive connections
// that made one request and then say nothing, and slow ones that trickle a request's headers a byte
// a ...
#include "tools/load/HeldConnections.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "support/LoopbackSocket.h"

namespace skyrift::load {

using test::connectFrom;
using test::sendText;

namespace {

// Reads what the server sent; false once it has closed the connection.
bool stillOpen(int fd) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) return true;
    char chunk[4096];
    return ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT) > 0;
}

} // namespace

HeldConnections::HeldConnections(int port, int idle, int slow) : port(port), idle(idle), slow(slow) {}

HeldConnections::~HeldConnections() {
    stopping = true;
    if (keeper.joinable()) keeper.join();
    for (Held& h : held)
        if (h.fd >= 0) ::close(h.fd);
}

bool HeldConnections::connect(Held& h) {
    if (h.fd >= 0) ::close(h.fd);
    h.fd = connectFrom(h.source, port);
    if (h.fd < 0) return false;
    // An idle one has been a real client once; a slow one has begun a request it never ends.
    return sendText(h.fd, h.slow ? "POST / HTTP/1.1\r\nHost: load\r\nX-Slow: "
                                 : "GET /health HTTP/1.1\r\nHost: load\r\n\r\n");
}

bool HeldConnections::open() {
    for (int i = 0; i < idle + slow; ++i) {
        Held h;
        h.slow = i >= idle;
        const int index = h.slow ? i - idle : i;
        h.source = std::string(h.slow ? "127.0.2." : "127.0.1.") + std::to_string(10 + index / PER_ADDRESS);
        held.push_back(h);
        if (!connect(held.back())) return false;
    }
    keeper = std::thread([this] { keepUp(); });
    return true;
}

void HeldConnections::keepUp() {
    while (!stopping) {
        for (Held& h : held) {
            if (stopping) return;
            const bool open = h.fd >= 0 && stillOpen(h.fd) && (!h.slow || sendText(h.fd, "s"));
            if (!open && connect(h)) ++reopenedCount;
        }
        for (int i = 0; i < 10 && !stopping; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

} // namespace skyrift::load
