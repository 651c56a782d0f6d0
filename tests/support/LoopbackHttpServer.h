// LoopbackHttpServer: a tiny HTTP/1.1 server on a free loopback port for tests
// that need something to talk to. One request per connection; every request
// goes to the handler, on the server's own threads, and the handler's answer
// goes back with Content-Length and "Connection: close".
//
// Engine-free (POSIX sockets only): compiled into the engine's tests as well.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace e2d::test {

class LoopbackHttpServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::string body;
    };
    struct Reply {
        int status = 200;
        std::string contentType = "application/json";
        std::string body;
    };
    using Handler = std::function<Reply(const Request&)>;

    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // False when no loopback port could be opened.
    bool isListening() const { return listenFd_ >= 0; }
    std::string url(const std::string& path) const;
    // Every request so far, in arrival order.
    std::vector<Request> requests() const;

private:
    void acceptLoop();
    void serve(int fd);

    Handler handler_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::vector<Request> requests_;
};

} // namespace e2d::test
