// The HTTP layer against clients that do not play fair, from raw sockets on
// loopback: requests a proxy could read two ways are refused, a trickling
// request is cut off at its deadline, and under thousands of idle and slow
// connections the server still answers a fresh client. Loopback's other
// addresses (127.0.0.x) stand in for many peers.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "server/GameClient.h"
#include "support/LoopbackSocket.h"
#include "support/LocalServer.h"

namespace skyrift::test {
namespace {

using namespace std::chrono_literals;

// What arrives until the server closes, `wait` passes or the text ends with
// `enough`; `closed` tells whether the server closed.
std::string readUntilClosed(int fd, std::chrono::milliseconds wait, bool* closed = nullptr,
                            const std::string& enough = "") {
    std::string text;
    const auto end = std::chrono::steady_clock::now() + wait;
    if (closed) *closed = false;
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (::poll(&p, 1, static_cast<int>(std::max<long>(1, left.count()))) <= 0) continue;
        char chunk[4096];
        ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got <= 0) {
            if (closed) *closed = true;
            break;
        }
        text.append(chunk, static_cast<size_t>(got));
        if (!enough.empty() && text.size() >= enough.size() &&
            text.compare(text.size() - enough.size(), enough.size(), enough) == 0)
            break;
    }
    return text;
}

void raiseDescriptorLimit() {
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    limit.rlim_cur = limit.rlim_max;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    if (limit.rlim_cur < 5000) GTEST_SKIP() << "the open-file limit (" << limit.rlim_cur << ") is too low";
}

class ConnectionLimits : public ::testing::Test {
public:
    void startServer(std::vector<std::string> args) {
        LocalServerOptions options;
        options.extraArgs = std::move(args);
        server = std::make_unique<LocalServer>(options);
        ASSERT_TRUE(server->start()) << server->logText();
    }
    ~ConnectionLimits() override {
        for (int fd : held)
            ::close(fd);
    }
    int hold(const std::string& source) {
        int fd = connectFrom(source, server->port());
        if (fd >= 0) held.push_back(fd);
        return fd;
    }
    // A fresh client, from 127.0.0.1, logs in and reads its news.
    void expectAFreshClientIsAnswered(const char* when) {
        GameClient fresh(server->port());
        Json::Value login = fresh.login("google", "fresh");
        ASSERT_EQ(errorOf(login), 0) << when << ": " << login.toStyledString();
        EXPECT_EQ(errorOf(fresh.call("rift_getnews")), 0) << when;
    }

    std::unique_ptr<LocalServer> server;
    std::vector<int> held;
};

TEST_F(ConnectionLimits, RequestsAProxyCouldReadTwoWaysAreRefused) {
    startServer({});
    const std::string head = "POST / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n";
    struct Case {
        const char* what;
        std::string request;
        const char* status;
    };
    const Case cases[] = {
        {"one Content-Length", head + "Content-Length: 5\r\n\r\nhello", "HTTP/1.1 200"},
        {"two equal Content-Length", head + "Content-Length: 5\r\nContent-Length: 5\r\n\r\nhello", "HTTP/1.1 400"},
        {"two Content-Length", head + "Content-Length: 5\r\nContent-Length: 2\r\n\r\nhello", "HTTP/1.1 400"},
        {"Content-Length beside chunks",
         head + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", "HTTP/1.1 400"},
        {"headers past 8 KiB", head + "X-Pad: " + std::string(9000, 'p') + "\r\n\r\n", "HTTP/1.1 431"},
        {"a body past 64 KiB announced", head + "Content-Length: 100000\r\n\r\n", "HTTP/1.1 413"},
        {"not HTTP", "HELLO\r\n\r\n", "HTTP/1.1 400"},
        {"another path", "GET /nowhere HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", "HTTP/1.1 404"},
    };
    for (const Case& c : cases) {
        int fd = hold("127.0.0.1");
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(sendText(fd, c.request)) << c.what;
        std::string reply = readUntilClosed(fd, 3000ms);
        EXPECT_EQ(reply.rfind(c.status, 0), 0u) << c.what << ":\n" << reply.substr(0, 200);
    }
}

// libcurl asks before it sends a larger body; the body then follows the go-ahead.
TEST_F(ConnectionLimits, ABodyWaitsForTheGoAheadItAskedFor) {
    startServer({});
    int fd = hold("127.0.0.3");
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(sendText(fd, "POST / HTTP/1.1\r\nHost: x\r\nConnection: close\r\nExpect: 100-continue\r\n"
                             "Content-Length: 5\r\n\r\n"));
    std::string interim = readUntilClosed(fd, 3000ms, nullptr, "\r\n\r\n");
    EXPECT_EQ(interim.rfind("HTTP/1.1 100", 0), 0u) << interim;
    ASSERT_TRUE(sendText(fd, "hello"));
    std::string reply = readUntilClosed(fd, 3000ms);
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply;
    EXPECT_NE(reply.find("\"error\""), std::string::npos) << "the API's envelope: " << reply;
}

TEST_F(ConnectionLimits, ATricklingRequestIsCutOffAtItsDeadline) {
    startServer({"--request-deadline", "1"});
    struct Case {
        const char* what;
        std::string before, trickle;
    };
    const Case cases[] = {
        {"headers", "", "POST / HTTP/1.1\r\nHost: x\r\nX-Slow: " + std::string(64, 's')},
        {"body", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 200\r\n\r\n", std::string(64, 'b')},
    };
    for (const Case& c : cases) {
        int fd = hold("127.0.0.2");
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(sendText(fd, c.before));
        bool closed = false;
        // A byte every 100 ms would last 6 s; the deadline of 1 s ends it well before.
        for (char byte : c.trickle) {
            if (!sendText(fd, std::string(1, byte))) {
                closed = true;
                break;
            }
            readUntilClosed(fd, 100ms, &closed);
            if (closed) break;
        }
        EXPECT_TRUE(closed) << "a request trickling its " << c.what << " was left open";
    }
}

TEST_F(ConnectionLimits, AFreshClientIsAnsweredBesideTwoThousandIdleAndTwoHundredSlowConnections) {
    raiseDescriptorLimit();
    if (IsSkipped()) return;
    startServer({"--connections-per-address", "100", "--threads", "4"});
    // 2,000 idle keep-alive connections, each having made one request, from twenty addresses.
    for (int i = 0; i < 2000; ++i) {
        int fd = hold("127.0.1." + std::to_string(10 + i / 100));
        ASSERT_GE(fd, 0) << "connection " << i;
        if (i % 100 == 0) {
            ASSERT_TRUE(sendText(fd, "GET /health HTTP/1.1\r\nHost: x\r\n\r\n"));
            std::string reply = readUntilClosed(fd, 2000ms, nullptr, "\r\n\r\nok");
            EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply;
        }
    }
    // 200 that have begun a request and send nothing more, from two more addresses.
    for (int i = 0; i < 200; ++i) {
        int fd = hold("127.0.2." + std::to_string(10 + i / 100));
        ASSERT_GE(fd, 0) << "slow connection " << i;
        ASSERT_TRUE(sendText(fd, "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 500\r\n\r\nbody=")) << i;
    }
    expectAFreshClientIsAnswered("with 2,200 connections held");
    // An idle connection is still served when it speaks again.
    ASSERT_TRUE(sendText(held[1], "GET /health HTTP/1.1\r\nHost: x\r\n\r\n"));
    std::string reply = readUntilClosed(held[1], 2000ms, nullptr, "\r\n\r\nok");
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply;
    // One address past its limit is turned away at once; the others are not.
    bool closed = false;
    int over = hold("127.0.1.10");
    ASSERT_GE(over, 0);
    readUntilClosed(over, 2000ms, &closed);
    EXPECT_TRUE(closed) << "a 101st connection from one address";
    expectAFreshClientIsAnswered("after an address was turned away");
}

} // namespace
} // namespace skyrift::test
