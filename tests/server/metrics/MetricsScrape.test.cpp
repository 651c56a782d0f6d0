// The metrics a real server process serves on its own port, scraped the way
// Prometheus scrapes them, after a few calls whose effect on each figure is
// known; and the HTTP layer's own figures after raw-socket clients it turns away.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>

#include "server/ServerFixture.h"

namespace skyrift::test {
namespace {

// The metrics port, from the line the server writes when it starts serving them.
int metricsPort(const LocalServer& process) {
    std::smatch found;
    const std::string log = process.logText();
    if (!std::regex_search(log, found, std::regex(R"(metrics served on [^ ]+:(\d+)/metrics)"))) return -1;
    return std::stoi(found[1]);
}

std::string scrape(int port, int* status = nullptr) {
    httplib::Client metrics("127.0.0.1", port);
    auto reply = metrics.Get("/metrics");
    if (status) *status = reply ? reply->status : -1;
    return reply ? reply->body : "";
}

class MetricsScrape : public ServerFixture {};

// The value of one sample, by its name and labels as written ("name{a=\"b\"}"); -1 when absent.
double sample(const std::string& text, const std::string& series) {
    const size_t at = text.find("\n" + series + " ");
    if (at == std::string::npos) return -1;
    return std::stod(text.substr(at + series.size() + 2));
}

TEST_P(MetricsScrape, CountsCallsRefusalsTimesConnectionsAndGold) {
    auto watched = startSibling(0, {"--metrics-port", "0"});
    const int port = metricsPort(*watched);
    ASSERT_GT(port, 0) << watched->logText();
    ASSERT_NE(port, watched->port()) << "the metrics keep off the game's port";

    GameClient player(watched->port());
    ASSERT_EQ(errorOf(player.login("google", "watched")), 0);
    const int before = player.call("rift_getuserinfo")["data"]["gold"].asInt();
    Json::Value gift = player.call("rift_recievedailygift");
    ASSERT_EQ(errorOf(gift), 0) << gift.toStyledString();
    const int paid = player.call("rift_getuserinfo")["data"]["gold"].asInt() - before;
    ASSERT_GT(paid, 0);
    EXPECT_NE(errorOf(player.call("rift_recievedailygift")), 0) << "one gift a day";
    GameClient forger(watched->port(), "wrong_prefx", "wrong_suffix");
    EXPECT_EQ(errorOf(forger.call("rift_getuserinfo")), 2);

    int status = 0;
    const std::string text = scrape(port, &status);
    ASSERT_EQ(status, 200);
    EXPECT_EQ(sample(text, R"(skyrift_requests_total{method="login_social"})"), 1);
    EXPECT_EQ(sample(text, R"(skyrift_requests_total{method="rift_recievedailygift"})"), 2);
    EXPECT_EQ(sample(text, R"(skyrift_refusals_total{error="30",method="rift_recievedailygift"})"), 1);
    EXPECT_EQ(sample(text, R"(skyrift_refusals_total{error="2",method="-"})"), 1) << text;
    EXPECT_EQ(sample(text, R"(skyrift_request_seconds_count{method="rift_getuserinfo"})"), 2);
    EXPECT_GT(sample(text, "skyrift_database_seconds_count"), 0);
    EXPECT_GE(sample(text, "skyrift_database_pool_wait_seconds_count"), 0);
    const double open = sample(text, R"(skyrift_database_connections{state="open"})");
    const double idle = sample(text, R"(skyrift_database_connections{state="idle"})");
    EXPECT_GT(open, 0);
    EXPECT_GE(idle, 0);
    EXPECT_LE(idle, open);
    EXPECT_EQ(sample(text, R"(skyrift_gold_paid_total{reason="daily gift"})"), paid)
        << "the gift paid once, the refused second one nothing";

    // A process not told to serve metrics serves none on any port of its own,
    // and the game's port does not answer for them.
    EXPECT_EQ(metricsPort(*server), -1);
    httplib::Client game("127.0.0.1", server->port());
    auto onGamePort = game.Get("/metrics");
    EXPECT_TRUE(!onGamePort || onGamePort->status == 404 || onGamePort->body.find("skyrift_") == std::string::npos);
}

SKYRIFT_ON_EVERY_BACKEND(MetricsScrape);

// A raw connection to the game port, with what it sends first; -1 on failure.
int connectTo(int port, const std::string& text = "") {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0 ||
        (!text.empty() && ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) < 0)) {
        if (fd >= 0) ::close(fd);
        return -1;
    }
    return fd;
}

// The server's first answer line on `fd` ("" when it closed without one).
std::string statusLine(int fd) {
    std::string text;
    char chunk[512];
    ssize_t got = 0;
    while (text.find("\r\n") == std::string::npos && (got = ::recv(fd, chunk, sizeof chunk, 0)) > 0)
        text.append(chunk, static_cast<size_t>(got));
    return text.substr(0, text.find("\r\n"));
}

// Connections are counted by the server's I/O threads a moment after the
// client sees them: the sample once it reaches `wanted`, or its last value.
double settled(int metrics, const std::string& series, double wanted) {
    double value = -1;
    for (int tries = 0; tries < 100 && (value = sample(scrape(metrics), series)) != wanted; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return value;
}

TEST(HttpLayerMetrics, CountsConnectionsAndEveryRefusalBeforeTheApi) {
    LocalServerOptions options;
    options.extraArgs = {"--metrics-port", "0", "--request-deadline", "1", "--connections-per-address", "2"};
    LocalServer process(options);
    ASSERT_TRUE(process.start());
    const int metrics = metricsPort(process);
    ASSERT_GT(metrics, 0) << process.logText();
    const char* reasons[] = {"too_large", "too_slow", "too_many_connections", "bad_request"};
    auto refused = [&](const char* reason) {
        return sample(scrape(metrics), std::string(R"(skyrift_http_refusals_total{reason=")") + reason + "\"}");
    };
    for (const char* reason : reasons)
        EXPECT_EQ(refused(reason), 0) << reason << " is served before it first happens";
    const std::string open = R"(skyrift_http_connections{state="open"})";
    const std::string idle = R"(skyrift_http_connections{state="idle"})";
    EXPECT_EQ(settled(metrics, open, 0), 0);

    // Two idle connections fill what one address may hold; a third is turned away.
    int first = connectTo(process.port()), second = connectTo(process.port());
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_EQ(settled(metrics, open, 2), 2);
    EXPECT_EQ(settled(metrics, idle, 2), 2);
    int third = connectTo(process.port());
    EXPECT_EQ(statusLine(third), "") << "closed without an answer";
    EXPECT_EQ(refused("too_many_connections"), 1);
    ::close(third);

    // A request under way is open but not idle.
    ASSERT_GT(::send(first, "POST / HTTP/1.1\r\n", 17, MSG_NOSIGNAL), 0);
    EXPECT_EQ(settled(metrics, idle, 1), 1);
    EXPECT_EQ(settled(metrics, open, 2), 2);
    // It stops there and misses the header deadline.
    EXPECT_EQ(statusLine(first), "");
    EXPECT_EQ(settled(metrics, R"(skyrift_http_refusals_total{reason="too_slow"})", 1), 1);
    ::close(first);
    ::close(second);
    EXPECT_EQ(settled(metrics, open, 0), 0);
    EXPECT_EQ(settled(metrics, idle, 0), 0);

    struct Case {
        const char* request;
        const char* reason;
        const char* answer;
    };
    const Case cases[] = {
        {"POST / HTTP/1.1\r\nHost: a\r\nContent-Length: 1000000\r\n\r\n", "too_large", "HTTP/1.1 413"},
        {"GET / HTTP/1.1\r\nHost: a\r\nX-Filler: ", "too_large", "HTTP/1.1 431"},
        {"NOT HTTP AT ALL\r\n\r\n", "bad_request", "HTTP/1.1 400"},
        {"POST / HTTP/1.1\r\nHost: a\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabc", "bad_request",
         "HTTP/1.1 400"},
    };
    double tooLarge = 0, bad = 0;
    for (const Case& c : cases) {
        std::string request = c.request;
        if (request.back() == ' ') request += std::string(16 * 1024, 'x');
        int fd = connectTo(process.port(), request);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(statusLine(fd).substr(0, 12), c.answer) << c.request;
        ::close(fd);
        (std::string(c.reason) == "too_large" ? tooLarge : bad) += 1;
        EXPECT_EQ(refused("too_large"), tooLarge) << c.request;
        EXPECT_EQ(refused("bad_request"), bad) << c.request;
    }
    // A fair request is no refusal.
    httplib::Client fair("127.0.0.1", process.port());
    auto health = fair.Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    EXPECT_EQ(refused("too_large"), 2);
    EXPECT_EQ(refused("bad_request"), 2);
    EXPECT_EQ(refused("too_slow"), 1);
    EXPECT_EQ(refused("too_many_connections"), 1);
}

} // namespace
} // namespace skyrift::test
