// What an operator watches of one server process, kept in one Prometheus
// registry for the whole process (the way Prometheus clients are meant to be
// used: every layer records into it, one endpoint serves it). Names and
// labels are the ones the README's operator section explains.
// Depends on: prometheus-cpp (core).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace prometheus {
class Registry;
}

namespace skyrift::server {

class ServerMetrics {
public:
    static ServerMetrics& process();

    std::shared_ptr<prometheus::Registry> registry() const;

    // One game API call answered: its method ("-" when the request named no
    // known one), its envelope error (0 for success) and how long it took.
    void requestAnswered(const std::string& method, int error, double seconds);
    // One transaction or read: the time it held the database, and the time it
    // waited for a pooled connection before that.
    void databaseUsed(double seconds);
    void poolWaited(double seconds);
    // Pooled database connections: opened (or closed, when negative), and
    // taken from (negative) or given back to (positive) the idle ones.
    void connectionsOpened(int64_t count);
    void connectionsIdle(int64_t change);
    // Gold handed to players by committed transactions, by ledger reason.
    void goldPaid(const std::string& reason, int64_t gold);

    // Why the HTTP layer turned a request or connection away before the API saw it.
    enum class HttpRefusal { TooLarge, TooSlow, TooManyConnections, BadRequest };
    void httpRefused(HttpRefusal why);
    // Client connections the HTTP layer holds: opened (or closed, when
    // negative), and how many of them wait idle for their next request.
    void httpConnectionsOpened(int64_t change);
    void httpConnectionsIdle(int64_t change);

private:
    ServerMetrics();
    struct Families;
    std::shared_ptr<prometheus::Registry> shared;
    std::unique_ptr<Families> families;
};

} // namespace skyrift::server
