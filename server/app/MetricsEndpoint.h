// The process's metrics in the Prometheus text format, served on a port of
// their own (never the game's), at /metrics.
// Depends on: prometheus-cpp (pull), ServerMetrics.
#pragma once

#include <memory>
#include <string>

namespace prometheus {
class Exposer;
}

namespace skyrift::server {

class MetricsEndpoint {
public:
    // Listens on address:port (port 0 picks a free one); null, with a log
    // line, when it cannot.
    [[nodiscard]] static std::unique_ptr<MetricsEndpoint> start(const std::string& address, int port);
    ~MetricsEndpoint();

    int port() const { return boundPort; }

private:
    MetricsEndpoint() = default;
    std::unique_ptr<prometheus::Exposer> exposer;
    int boundPort = 0;
};

} // namespace skyrift::server
