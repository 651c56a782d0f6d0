// The HTTP side: an event-driven server on Boost.Beast (Asio) whose few I/O threads hold every
// connection, idle or trickling, while the requests themselves are answered on a fixed pool of
// worker ...
#include "server/http/GameHttpServer.h"

#include <sys/resource.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>

#include <thread>
#include <vector>

#include "server/base/Log.h"
#include "server/http/AddressLimiter.h"
#include "server/http/HttpConnection.h"
#include "server/http/HttpRoutes.h"
#include "server/metrics/ServerMetrics.h"

namespace skyrift::server {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

constexpr int LISTEN_BACKLOG = 1024;
// When the process runs out of descriptors the acceptor waits this long before it tries again.
constexpr std::chrono::milliseconds ACCEPT_RETRY{50};

// One I/O thread per four workers (at least one, at most four): they only move bytes.
int ioThreadsFor(int workers) {
    return std::clamp(workers / 4, 1, 4);
}

// Every idle connection holds a descriptor, so the process takes all its hard limit allows.
void raiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) logLine("http", "could not raise the open-file limit");
}

} // namespace

struct GameHttpServer::Engine {
    Engine(GameApi& api, StandInIdentity* identity, AccessLog& log, const HttpSettings& settings)
        : routes(api, identity, log, settings.apiPath), limiter(settings.limits.connectionsPerAddress),
          workers(static_cast<size_t>(settings.threads)), shared{routes, workers, limiter, settings.limits} {}

    // Declared in this order so that the connections still queued in the
    // I/O context go before the limiter and routes they point to.
    HttpRoutes routes;
    AddressLimiter limiter;
    asio::thread_pool workers;
    HttpShared shared;
    asio::io_context io;
    tcp::acceptor acceptor{io};
    asio::steady_timer retry{io};
    std::atomic<unsigned long> turnedAway{0};
};

GameHttpServer::GameHttpServer(GameApi& api, StandInIdentity* identity, AccessLog& log, HttpSettings settings)
    : settings(std::move(settings)), engine(new Engine(api, identity, log, this->settings)) {}

GameHttpServer::~GameHttpServer() {
    stop();
    engine->workers.join();
}

int GameHttpServer::bind() {
    raiseDescriptorLimit();
    boost::system::error_code error;
    tcp::resolver resolver(engine->io);
    auto endpoints = resolver.resolve(settings.address, std::to_string(settings.port),
                                      tcp::resolver::passive | tcp::resolver::numeric_service, error);
    if (!error && !endpoints.empty()) {
        tcp::endpoint endpoint = endpoints.begin()->endpoint();
        engine->acceptor.open(endpoint.protocol(), error);
        if (!error) engine->acceptor.set_option(tcp::acceptor::reuse_address(true), error);
        if (!error) engine->acceptor.bind(endpoint, error);
        if (!error) engine->acceptor.listen(LISTEN_BACKLOG, error);
    }
    if (error || !engine->acceptor.is_open()) {
        logLine("http", "cannot listen on %s:%d: %s", settings.address.c_str(), settings.port,
                error ? error.message().c_str() : "no such address");
        return -1;
    }
    return engine->acceptor.local_endpoint().port();
}

void GameHttpServer::accept() {
    engine->acceptor.async_accept(asio::make_strand(engine->io), [this](boost::system::error_code error,
                                                                         tcp::socket socket) {
        if (error == asio::error::operation_aborted || !engine->acceptor.is_open()) return;
        if (error) {
            // Out of descriptors, most likely: try again shortly instead of spinning.
            engine->retry.expires_after(ACCEPT_RETRY);
            engine->retry.async_wait([this](boost::system::error_code cancelled) {
                if (!cancelled) accept();
            });
            return;
        }
        boost::system::error_code ignored;
        // An answer goes out as soon as it is written, not after the client's delayed acknowledgement.
        socket.set_option(tcp::no_delay(true), ignored);
        std::string peer = socket.remote_endpoint(ignored).address().to_string();
        if (engine->limiter.admit(peer)) {
            std::make_shared<HttpConnection>(std::move(socket), std::move(peer), engine->shared)->start();
        } else {
            ServerMetrics::process().httpRefused(ServerMetrics::HttpRefusal::TooManyConnections);
            if (engine->turnedAway++ % 1000 == 0)
                logLine("http", "%s holds %zu connections, the most one address may; turning more away",
                        peer.c_str(), engine->limiter.held(peer));
        }
        accept();
    });
}

bool GameHttpServer::serve() {
    if (!engine->acceptor.is_open()) return false;
    accept();
    std::vector<std::thread> io;
    const int ioThreads = ioThreadsFor(settings.threads);
    for (int i = 1; i < ioThreads; ++i)
        io.emplace_back([this] { engine->io.run(); });
    engine->io.run();
    for (std::thread& thread : io)
        thread.join();
    return true;
}

void GameHttpServer::stop() {
    engine->io.stop();
}

} // namespace skyrift::server
