// The scripted loopback server of the connection tests.
#include "support/ScriptedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace kt_game_skyrift::test {

namespace {

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

size_t contentLength(const std::string& head) {
    const std::string lower = lowerCase(head);
    const size_t at = lower.find("content-length:");
    return at == std::string::npos ? 0 : static_cast<size_t>(std::atol(lower.c_str() + at + 15));
}

void sendAll(int fd, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

} // namespace

ScriptedServer::ScriptedServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listenFd_, 64);
    socklen_t length = sizeof address;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

ScriptedServer::~ScriptedServer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    ::shutdown(listenFd_, SHUT_RDWR);
    ::close(listenFd_);
    acceptor_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::thread& connection : connections_)
        connection.join();
}

std::string ScriptedServer::url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

void ScriptedServer::script(const std::string& method, const std::string& body, int status) {
    std::lock_guard<std::mutex> lock(mutex_);
    script_[method] = Reply{status, body};
}

std::vector<std::string> ScriptedServer::bodies() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return bodies_;
}

std::string ScriptedServer::param(const std::string& body, const std::string& key) {
    size_t start = 0;
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        if (pair.compare(0, key.size() + 1, key + "=") == 0) return pair.substr(key.size() + 1);
        start = end + 1;
    }
    return "";
}

void ScriptedServer::acceptLoop() {
    for (;;) {
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) return;
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) {
            ::close(fd);
            return;
        }
        connections_.emplace_back([this, fd] { serve(fd); });
    }
}

void ScriptedServer::serve(int fd) {
    std::string request;
    char buffer[4096];
    size_t headerEnd = std::string::npos;
    while ((headerEnd = request.find("\r\n\r\n")) == std::string::npos) {
        ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) return (void)::close(fd);
        request.append(buffer, static_cast<size_t>(got));
    }
    std::string body = request.substr(headerEnd + 4);
    const size_t length = contentLength(request.substr(0, headerEnd));
    while (body.size() < length) {
        ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        body.append(buffer, static_cast<size_t>(got));
    }
    const Reply reply = replyFor(body);
    sendAll(fd, "HTTP/1.1 " + std::to_string(reply.status) +
                    " Scripted\r\nContent-Type: application/json\r\n" + "Content-Length: " +
                    std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body);
    ::close(fd);
}

ScriptedServer::Reply ScriptedServer::replyFor(const std::string& body) {
    std::lock_guard<std::mutex> lock(mutex_);
    bodies_.push_back(body);
    auto it = script_.find(param(body, "method"));
    return it == script_.end() ? Reply{} : it->second;
}

} // namespace kt_game_skyrift::test
