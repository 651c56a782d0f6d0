// MetricsEndpoint: prometheus-cpp's exposer over the process's registry.
// Depends on: prometheus-cpp (pull), server/base/Log.
#include "server/app/MetricsEndpoint.h"

#include <exception>

#include <prometheus/exposer.h>
#include <prometheus/registry.h>

#include "server/base/Log.h"
#include "server/metrics/ServerMetrics.h"

namespace skyrift::server {

std::unique_ptr<MetricsEndpoint> MetricsEndpoint::start(const std::string& address, int port) {
    std::unique_ptr<MetricsEndpoint> endpoint(new MetricsEndpoint());
    // The exposer reports a port it cannot bind by throwing; it stops here.
    try {
        const std::string where =
            (address.find(':') != std::string::npos ? "[" + address + "]" : address) + ":" + std::to_string(port);
        endpoint->exposer = std::make_unique<prometheus::Exposer>(where, 1);
    } catch (const std::exception& error) {
        logLine("metrics", "cannot serve metrics on %s:%d: %s", address.c_str(), port, error.what());
        return nullptr;
    }
    endpoint->exposer->RegisterCollectable(ServerMetrics::process().registry());
    const auto ports = endpoint->exposer->GetListeningPorts();
    endpoint->boundPort = ports.empty() ? port : ports.front();
    logLine("metrics", "metrics served on %s:%d/metrics", address.c_str(), endpoint->boundPort);
    return endpoint;
}

MetricsEndpoint::~MetricsEndpoint() = default;

} // namespace skyrift::server
