// The connections an unfair crowd holds open beside the real players: idle
// keep-alive connections that made one request and then say nothing, and
// slow ones that trickle a request's headers a byte a second. A background
// thread keeps both counts up, reopening whatever the server closes. They
// come from loopback's other addresses (127.0.1.x, 127.0.2.x), a hundred
// per address, as a crowd of peers would. Loopback only, POSIX sockets.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace skyrift::load {

class HeldConnections {
public:
    static constexpr int PER_ADDRESS = 100;

    HeldConnections(int port, int idle, int slow);
    ~HeldConnections();
    HeldConnections(const HeldConnections&) = delete;
    HeldConnections& operator=(const HeldConnections&) = delete;

    // Opens them all; false when the machine would not give that many sockets.
    [[nodiscard]] bool open();
    // How many were reopened after the server closed them (idle past its
    // keep-alive time, slow past its request deadline).
    long reopened() const { return reopenedCount.load(); }

private:
    struct Held {
        int fd = -1;
        bool slow = false;
        std::string source;
    };
    bool connect(Held& held);
    void keepUp();

    int port, idle, slow;
    std::vector<Held> held;
    std::atomic<bool> stopping{false};
    std::atomic<long> reopenedCount{0};
    std::thread keeper;
};

} // namespace skyrift::load
