// The metrics a real server process serves on its own port, scraped the way
// Prometheus scrapes them, after a few calls whose effect on each figure is known.
#include <gtest/gtest.h>

#include <httplib.h>

#include <regex>
#include <string>

#include "server/ServerFixture.h"

namespace skyrift::test {
namespace {

class MetricsScrape : public ServerFixture {
protected:
    // The metrics port, from the line the server writes when it starts serving them.
    int metricsPort(const LocalServer& process) const {
        std::smatch found;
        const std::string log = process.logText();
        if (!std::regex_search(log, found, std::regex(R"(metrics served on [^ ]+:(\d+)/metrics)"))) return -1;
        return std::stoi(found[1]);
    }

    std::string scrape(int port, int* status = nullptr) const {
        httplib::Client metrics("127.0.0.1", port);
        auto reply = metrics.Get("/metrics");
        if (status) *status = reply ? reply->status : -1;
        return reply ? reply->body : "";
    }
};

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

} // namespace
} // namespace skyrift::test
