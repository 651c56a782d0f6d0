// One client connection, driven by the I/O threads: it waits for a request (holding no worker while
// idle), reads the headers and then the body each under a deadline of its own, refuses what a proxy
// ...
#include "server/http/HttpConnection.h"

#include <boost/asio/post.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include "server/metrics/ServerMetrics.h"

namespace skyrift::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using Refusal = ServerMetrics::HttpRefusal;

namespace {

// Runs one socket through a loop of asynchronous steps: wait, headers, body, worker, answer, and
// back to waiting. Each pending step's handler holds a shared_ptr to the connection, so a handler
// that returns without starting another step lets the connection be destroyed, which closes the
// socket. Only one step is outstanding at a time, so the buffer, the parser and the idle flag need
// no lock. The stream's deadline is set anew for each stage, and a refusal leaves the loop by way
// of an answer that closes the connection.
constexpr size_t FIRST_READ_BYTES = 2048;
// After an answer that closes the connection, what the client still sends is
// read and dropped for this long, so that its unread bytes do not turn the
// close into a reset that loses the answer.
constexpr std::chrono::seconds LINGER{2};

// False for two Content-Length fields, even equal ones, and for one beside Transfer-Encoding; true
// for none, or for either kind alone.
bool oneBodyLength(const http::request<http::string_body>& request) {
    const size_t lengths = request.count(http::field::content_length);
    return lengths <= 1 && !(lengths == 1 && request.count(http::field::transfer_encoding) > 0);
}

} // namespace

HttpConnection::HttpConnection(asio::ip::tcp::socket socket, std::string peer, HttpShared& shared)
    : stream(std::move(socket)), peer(std::move(peer)), shared(shared) {
    ServerMetrics::process().httpConnectionsOpened(1);
}

// Runs when the last handler lets go. The server took the limiter's place for this peer before
// construction, so giving it back here covers every way a connection can end.
HttpConnection::~HttpConnection() {
    markIdle(false);
    ServerMetrics::process().httpConnectionsOpened(-1);
    shared.limiter.release(peer);
}

// Moves the gauge only when the state flips, so the destructor's call after a finished read does
// not subtract twice.
void HttpConnection::markIdle(bool now) {
    if (now == idle) return;
    idle = now;
    ServerMetrics::process().httpConnectionsIdle(now ? 1 : -1);
}

void HttpConnection::waitForRequest() {
    // A pipelined request may already be in the buffer.
    if (buffer.size() > 0) return readHeader();
    stream.expires_after(shared.limits.keepAliveIdle);
    markIdle(true);
    stream.async_read_some(buffer.prepare(FIRST_READ_BYTES),
                           [self = shared_from_this()](beast::error_code error, size_t bytes) {
                               self->markIdle(false);
                               if (error) return; // closed, idle too long, or the server stops
                               // These bytes already belong to the request; committing them leaves
                               // them in the buffer for the header parser.
                               self->buffer.commit(bytes);
                               self->readHeader();
                           });
}

void HttpConnection::readHeader() {
    // A Beast parser serves a single message, so each request gets a fresh one. The buffer is
    // kept, since it may hold the start of this request.
    parser.emplace();
    parser->header_limit(static_cast<std::uint32_t>(shared.limits.headerBytes));
    parser->body_limit(shared.limits.bodyBytes);
    stream.expires_after(shared.limits.headerDeadline);
    http::async_read_header(stream, buffer, *parser,
                            [self = shared_from_this()](beast::error_code error, size_t) { self->onHeader(error); });
}

void HttpConnection::onHeader(beast::error_code error) {
    // A Content-Length above the limit fails already here: with the default 65536, a declared
    // 70000 gets its 413 without the body being read.
    if (error == http::error::body_limit) return refuse(413, "the body is too large", Refusal::TooLarge);
    if (error == http::error::header_limit) return refuse(431, "the headers are too large", Refusal::TooLarge);
    if (error == beast::error::timeout) return cutOff();
    // The client has gone or the server is stopping, so the connection ends without an answer or a
    // refusal count.
    if (error == http::error::end_of_stream || error == asio::error::eof ||
        error == asio::error::operation_aborted || error == asio::error::connection_reset)
        return;
    if (error) return refuse(400, "malformed request", Refusal::BadRequest);
    if (!oneBodyLength(parser->get())) return refuse(400, "more than one body length", Refusal::BadRequest);
    if (beast::iequals(parser->get()[http::field::expect], "100-continue") && !parser->is_done()) {
        // async_write keeps only a reference to the message; the handler's copy of the pointer
        // keeps it alive until the write ends.
        auto proceed = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
        stream.expires_after(shared.limits.writeDeadline);
        return http::async_write(stream, *proceed,
                                 [self = shared_from_this(), proceed](beast::error_code failed, size_t) {
                                     if (!failed) self->readBody();
                                 });
    }
    readBody();
}

void HttpConnection::readBody() {
    if (parser->is_done()) return handOver();
    stream.expires_after(shared.limits.bodyDeadline);
    http::async_read(stream, buffer, *parser,
                     [self = shared_from_this()](beast::error_code error, size_t) { self->onBody(error); });
}

void HttpConnection::onBody(beast::error_code error) {
    if (error == http::error::body_limit) return refuse(413, "the body is too large", Refusal::TooLarge);
    if (error == beast::error::timeout) return cutOff();
    if (error == http::error::end_of_stream || error == asio::error::eof || error == asio::error::connection_reset)
        return;
    if (error) return refuse(400, "malformed request", Refusal::BadRequest);
    handOver();
}

void HttpConnection::handOver() {
    // A slow handler must not be mistaken for a slow client.
    stream.expires_never();
    // No stream operation is pending while the worker runs, so it can read the parser's request in
    // place. The answer is posted back to the stream's executor, a strand, because the stream must
    // not be used from a worker thread.
    asio::post(shared.workers, [self = shared_from_this()] {
        const auto& request = self->parser->get();
        HttpAnswer reply = self->shared.routes.answer(std::string(request.method_string()),
                                                      std::string(request.target()), request.body());
        const bool keepAlive = request.keep_alive();
        asio::post(self->stream.get_executor(),
                   [self, reply = std::move(reply), keepAlive] { self->answer(reply, keepAlive); });
    });
}

void HttpConnection::answer(const HttpAnswer& reply, bool keepAlive) {
    auto response = std::make_shared<http::response<http::string_body>>(
        static_cast<http::status>(reply.status), parser ? parser->get().version() : 11);
    response->set(http::field::content_type, reply.contentType);
    response->body() = reply.body;
    response->keep_alive(keepAlive);
    // Derives Content-Length from the body, so it has to come after the body is set.
    response->prepare_payload();
    stream.expires_after(shared.limits.writeDeadline);
    http::async_write(stream, *response, [self = shared_from_this(), response](beast::error_code error, size_t) {
        if (error) return;
        if (!response->keep_alive()) return self->closeGently();
        self->waitForRequest();
    });
}

void HttpConnection::refuse(int status, const char* why, ServerMetrics::HttpRefusal counted) {
    ServerMetrics::process().httpRefused(counted);
    // Keep-alive is off because the rest of a refused request may be unread and would otherwise be
    // parsed as the next one.
    answer({status, "text/plain", why}, false);
}

void HttpConnection::cutOff() {
    // The deadline has already closed the socket: nothing to answer.
    ServerMetrics::process().httpRefused(Refusal::TooSlow);
}

void HttpConnection::closeGently() {
    beast::error_code ignored;
    stream.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    // One deadline covers the whole drain: drain() does not renew it, so a client that keeps
    // sending is still dropped after LINGER.
    stream.expires_after(LINGER);
    drain();
}

void HttpConnection::drain() {
    stream.async_read_some(asio::buffer(discard), [self = shared_from_this()](beast::error_code error, size_t) {
        if (!error) self->drain();
    });
}

} // namespace skyrift::server
