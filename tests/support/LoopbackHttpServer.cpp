// LoopbackHttpServer: accept, read one request, answer, close.
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace e2d::test {

namespace {

// The name must be in lower case, as only the head is lowered. The leading line break in the
// search keeps the request line from matching. The value keeps its leading space, " 12" for
// "Content-Length: 12", which atol skips.
std::string headerValue(const std::string& head, const std::string& name) {
    std::string lower = head;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const size_t at = lower.find("\r\n" + name + ":");
    if (at == std::string::npos) return "";
    // The 3 stands for the line break's two characters and the colon. For the last header no line
    // break follows, and substr cuts the oversized count at the end of the head.
    const size_t start = at + name.size() + 3;
    return head.substr(start, head.find("\r\n", start) - start);
}

// send() may take only part of the data, so the loop goes on from what was sent; on an error the
// rest is dropped.
void sendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

} // namespace

// The zeroed address asks for port 0, and getsockname() then puts the chosen port into it. On
// failure listenFd_ is -1 and no thread starts, which isListening() reports.
LoopbackHttpServer::LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listenFd_, 64) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listenFd_ >= 0) ::close(listenFd_);
        listenFd_ = -1;
        return;
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stopping_ = true;
    if (listenFd_ >= 0) {
        ::shutdown(listenFd_, SHUT_RDWR);
        ::close(listenFd_);
    }
    if (acceptor_.joinable()) acceptor_.join();
    // Joined outside the lock: a connection still being served takes it to
    // record its request, and would wait for it for ever.
    std::vector<std::thread> connections;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        connections.swap(connections_);
    }
    for (auto& connection : connections)
        connection.join();
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

void LoopbackHttpServer::acceptLoop() {
    while (!stopping_) {
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        // The destructor's shutdown of the socket makes accept() fail, which ends the loop.
        if (fd < 0) return;
        std::lock_guard<std::mutex> lock(mutex_);
        connections_.emplace_back([this, fd] { serve(fd); });
    }
}

void LoopbackHttpServer::serve(int fd) {
    std::string data;
    char buffer[4096];
    size_t headerEnd = std::string::npos;
    // The whole text is searched again after each read, because the blank line may be split
    // between two reads.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) return (void)::close(fd);
        data.append(buffer, static_cast<size_t>(got));
    }
    const std::string head = data.substr(0, headerEnd);
    Request request;
    // The last read may already hold part of the body, so those bytes count towards the expected
    // length.
    request.body = data.substr(headerEnd + 4);
    // A missing header gives "" and so 0: the body is then just what arrived with the head.
    const size_t expected = static_cast<size_t>(std::atol(headerValue(head, "content-length").c_str()));
    while (request.body.size() < expected) {
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        // A body cut short is still recorded and answered.
        if (got <= 0) break;
        request.body.append(buffer, static_cast<size_t>(got));
    }
    // For "POST /a HTTP/1.1" the first space is at 4, so pathStart is 5, the method is 4
    // characters, and the path runs from 5 to the space at 7.
    const size_t pathStart = head.find(' ') + 1;
    request.method = head.substr(0, pathStart - 1);
    request.path = head.substr(pathStart, head.find(' ', pathStart) - pathStart);
    {
        // The request is recorded before it is answered, so a client holding its reply finds it in
        // requests(). The lock ends before the handler runs, which may therefore call requests()
        // itself.
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(request);
    }
    // Connections have a thread each, so the handler may run several times at once and must guard
    // its own data.
    const Reply reply = handler_(request);
    sendAll(fd, "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Type: " + reply.contentType +
                    "\r\nContent-Length: " + std::to_string(reply.body.size()) +
                    "\r\nConnection: close\r\n\r\n" + reply.body);
    ::close(fd);
}

} // namespace e2d::test
