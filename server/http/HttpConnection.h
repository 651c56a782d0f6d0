// One client connection, driven by the I/O threads: it waits for a request
// (holding no worker while idle), reads the headers and then the body each
// under a deadline of its own, refuses what a proxy could read differently
// (two Content-Length headers, or one beside Transfer-Encoding), hands the
// complete request to the worker pool and writes the answer back.
// Depends on: Boost.Beast (Asio).
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "server/http/AddressLimiter.h"
#include "server/http/HttpLimits.h"
#include "server/http/HttpRoutes.h"
#include "server/metrics/ServerMetrics.h"

namespace skyrift::server {

// What every connection shares; owned by the server, outliving its connections.
struct HttpShared {
    const HttpRoutes& routes;
    boost::asio::thread_pool& workers;
    AddressLimiter& limiter;
    HttpLimits limits;
};

class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    HttpConnection(boost::asio::ip::tcp::socket socket, std::string peer, HttpShared& shared);
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    void start() { waitForRequest(); }

private:
    using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;

    void waitForRequest();
    void readHeader();
    void onHeader(boost::beast::error_code error);
    void readBody();
    void onBody(boost::beast::error_code error);
    void handOver();
    void answer(const HttpAnswer& reply, bool keepAlive);
    void refuse(int status, const char* why, ServerMetrics::HttpRefusal counted);
    // A request that missed its header or body deadline.
    void cutOff();
    // Whether the connection waits for its next request, as the metrics count it.
    void markIdle(bool now);
    void closeGently();
    void drain();

    boost::beast::tcp_stream stream;
    boost::beast::flat_buffer buffer;
    std::optional<Parser> parser;
    std::array<char, 1024> discard{};
    std::string peer;
    HttpShared& shared;
    bool idle = false;
};

} // namespace skyrift::server
