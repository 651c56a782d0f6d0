#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "engine/base/MainThreadQueue.h"
#include "engine/io/TestFolder.h"

using e2d::HttpClient;
using e2d::HttpRequest;
using e2d::HttpResponse;
using e2d::MainThreadQueue;
using namespace std::chrono_literals;

namespace {

// A small HTTP/1.1 server on a loopback port, one thread per connection.
// Routes: /ok, /echo (method, X-Test header and body back), /status/<code>,
// /hold (answers only once released or stopped, so no test hangs on a clock),
// /close (drops the connection without answering).
class LoopbackServer {
public:
    LoopbackServer() {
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
    ~LoopbackServer() {
        stopping_ = true;
        release();
        ::shutdown(listenFd_, SHUT_RDWR);
        ::close(listenFd_);
        acceptor_.join();
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& connection : connections_)
            connection.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // True once `count` requests wait in /hold at the same moment, their
    // clients still connected.
    bool waitUntilHeld(int count, std::chrono::milliseconds limit = 15s) {
        std::unique_lock<std::mutex> lock(holdMutex_);
        return holdChanged_.wait_for(lock, limit, [&] { return held_ >= count; });
    }
    // True once `count` requests in all have come into /hold.
    bool waitUntilArrived(int count, std::chrono::milliseconds limit = 15s) {
        std::unique_lock<std::mutex> lock(holdMutex_);
        return holdChanged_.wait_for(lock, limit, [&] { return arrivals_ >= count; });
    }
    // Lets every held request, and any later one, answer.
    void release() {
        std::lock_guard<std::mutex> lock(holdMutex_);
        released_ = true;
        holdChanged_.notify_all();
    }

private:
    void acceptLoop() {
        while (!stopping_) {
            int fd = ::accept(listenFd_, nullptr, nullptr);
            if (fd < 0) return;
            std::lock_guard<std::mutex> lock(mutex_);
            connections_.emplace_back([this, fd] { serve(fd); });
        }
    }

    void serve(int fd) {
        std::string request;
        char buffer[4096];
        size_t headerEnd = std::string::npos;
        while ((headerEnd = request.find("\r\n\r\n")) == std::string::npos) {
            ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0) return (void)::close(fd);
            request.append(buffer, static_cast<size_t>(got));
        }
        const std::string head = request.substr(0, headerEnd);
        std::string body = request.substr(headerEnd + 4);
        const size_t contentLength = static_cast<size_t>(std::atol(header(head, "content-length").c_str()));
        while (body.size() < contentLength) {
            ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            body.append(buffer, static_cast<size_t>(got));
        }
        const std::string method = head.substr(0, head.find(' '));
        const size_t pathStart = head.find(' ') + 1;
        const std::string path = head.substr(pathStart, head.find(' ', pathStart) - pathStart);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            seen_.push_back(method + " " + path + " " + body);
        }
        if (!replySpecial(fd, path)) reply(fd, method, path, header(head, "x-test"), body);
        ::close(fd);
    }

    void reply(int fd, const std::string& method, const std::string& path, const std::string& testHeader,
               const std::string& body) {
        int code = 200;
        std::string content = "hello";
        if (path == "/echo") {
            content = method + "|" + testHeader + "|" + body;
        } else if (path.rfind("/status/", 0) == 0) {
            code = std::atoi(path.c_str() + 8);
            content = "status page";
        } else if (path == "/hold") {
            std::unique_lock<std::mutex> lock(holdMutex_);
            ++arrivals_;
            ++held_;
            holdChanged_.notify_all();
            while (!released_) {
                holdChanged_.wait_for(lock, 10ms);
                char probe;
                if (::recv(fd, &probe, 1, MSG_PEEK | MSG_DONTWAIT) == 0) break; // the client hung up
            }
            --held_;
            if (!released_) return;
            content = "held";
        } else if (path == "/close") {
            return;
        } else if (path != "/ok") {
            code = 404;
            content = "not found";
        }
        const std::string response = "HTTP/1.1 " + std::to_string(code) +
                                     " X\r\nContent-Length: " + std::to_string(content.size()) +
                                     "\r\nConnection: close\r\n\r\n" + content;
        ::send(fd, response.data(), response.size(), MSG_NOSIGNAL);
    }

    // /big/<n>: n bytes with their length announced; /endless: a chunked body
    // that never ends (until the client hangs up); /redirect/<code>/<target>: a
    // redirect to the target, given with its scheme.
    bool replySpecial(int fd, const std::string& path) {
        std::string head;
        if (path.rfind("/big/", 0) == 0) {
            const size_t size = std::strtoull(path.c_str() + 5, nullptr, 10);
            head = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(size) + "\r\nConnection: close\r\n\r\n";
            if (!sendAll(fd, head)) return true;
            const std::string block(64 * 1024, 'x');
            for (size_t sent = 0; sent < size && !stopping_;) {
                const size_t part = std::min(block.size(), size - sent);
                if (!sendAll(fd, block.substr(0, part))) break;
                sent += part;
            }
            return true;
        }
        if (path == "/endless") {
            head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
            if (!sendAll(fd, head)) return true;
            const std::string chunk = "10000\r\n" + std::string(0x10000, '[') + "\r\n";
            while (!stopping_ && sendAll(fd, chunk)) {
            }
            return true;
        }
        if (path.rfind("/redirect/", 0) == 0) {
            const std::string rest = path.substr(10);
            const std::string code = rest.substr(0, rest.find('/'));
            const std::string target = rest.substr(rest.find('/') + 1);
            head = "HTTP/1.1 " + code + " Moved\r\nLocation: " + target +
                   "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            sendAll(fd, head);
            return true;
        }
        return false;
    }

    static bool sendAll(int fd, const std::string& data) {
        for (size_t sent = 0; sent < data.size();) {
            const ssize_t got = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (got <= 0) return false;
            sent += static_cast<size_t>(got);
        }
        return true;
    }

public:
    // Every request that reached this server, as "METHOD path body".
    std::vector<std::string> seen() {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

private:
    static std::string header(const std::string& head, const std::string& lowerName) {
        std::string lower = head;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        size_t at = lower.find("\r\n" + lowerName + ":");
        if (at == std::string::npos) return "";
        size_t valueStart = head.find_first_not_of(' ', at + lowerName.size() + 3);
        return head.substr(valueStart, head.find("\r\n", valueStart) - valueStart);
    }

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::vector<std::string> seen_;
    std::mutex holdMutex_;
    std::condition_variable holdChanged_;
    int arrivals_ = 0;
    int held_ = 0;
    bool released_ = false;
};

// A loopback port with nothing listening on it.
int closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

struct Outcome {
    std::string tag;
    bool succeed = false;
    long code = 0;
    std::string body;
    std::string error;
    bool onMainThread = false;
};

class HttpClientTest : public ::testing::Test {
protected:
    void TearDown() override { MainThreadQueue::getInstance().drain(); }

    void send(const std::string& url, const std::string& tag, HttpRequest::Type type = HttpRequest::Type::GET,
              const std::string& body = "", const std::vector<std::string>& headers = {}, size_t limit = 0) {
        auto request = std::make_shared<HttpRequest>();
        request->setMaxResponseBytes(limit);
        request->setUrl(url);
        request->setTag(tag);
        request->setRequestType(type);
        request->setRequestData(body);
        request->setHeaders(headers);
        const auto mainThread = std::this_thread::get_id();
        request->setResponseCallback([this, mainThread](HttpClient* client, HttpResponse* response) {
            EXPECT_EQ(client, HttpClient::getInstance());
            const auto& data = response->getResponseData();
            outcomes.push_back({response->getHttpRequest()->getTag(), response->isSucceed(),
                                response->getResponseCode(), std::string(data.begin(), data.end()),
                                response->getErrorBuffer(), std::this_thread::get_id() == mainThread});
        });
        HttpClient::getInstance()->send(request);
    }

    // Plays the main loop: drains the queue until `count` callbacks ran.
    bool waitFor(size_t count, std::chrono::milliseconds limit = 15s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (outcomes.size() < count && std::chrono::steady_clock::now() < deadline) {
            MainThreadQueue::getInstance().drain();
            std::this_thread::sleep_for(1ms);
        }
        return outcomes.size() >= count;
    }

    const Outcome& outcome(const std::string& tag) const {
        for (const Outcome& o : outcomes) {
            if (o.tag == tag) return o;
        }
        static const Outcome none{"<missing>", false, 0, "", "", false};
        return none;
    }

    LoopbackServer server;
    std::vector<Outcome> outcomes;
};

TEST_F(HttpClientTest, ReportsSuccessHttpErrorsAndTransportFailures) {
    struct Case {
        std::string tag;
        std::string url;
        bool succeed;
        long code;
        std::string body;
        std::string errorFragment;
    };
    const std::vector<Case> cases = {
        {"ok", server.url("/ok"), true, 200, "hello", ""},
        {"notFound", server.url("/status/404"), false, 404, "status page", "HTTP 404"},
        {"serverError", server.url("/status/500"), false, 500, "status page", "HTTP 500"},
        {"noContent", server.url("/status/204"), true, 204, "", ""}, // a 204 carries no body
        {"refused", "http://127.0.0.1:" + std::to_string(closedPort()) + "/ok", false, -1, "", "onnect"},
        {"droppedConnection", server.url("/close"), false, -1, "", "mpty"},
        {"noUrl", "", false, -1, "", "no URL"},
    };
    for (const Case& c : cases)
        send(c.url, c.tag);
    ASSERT_TRUE(waitFor(cases.size()));
    for (const Case& c : cases) {
        const Outcome& got = outcome(c.tag);
        EXPECT_EQ(got.succeed, c.succeed) << c.tag;
        EXPECT_EQ(got.code, c.code) << c.tag;
        EXPECT_EQ(got.body, c.body) << c.tag;
        // An empty fragment would be found in any text: the successes must carry no error at all.
        if (c.succeed) {
            EXPECT_EQ(got.error, "") << c.tag;
        } else {
            EXPECT_NE(got.error.find(c.errorFragment), std::string::npos) << c.tag << ": " << got.error;
        }
        EXPECT_TRUE(got.onMainThread) << c.tag;
    }
}

TEST_F(HttpClientTest, FailedRequestsAreLoggedWithoutCredentialsOrQuery) {
    e2d::testing::LogCapture log;
    const std::string port = std::to_string(closedPort());
    send("http://player:hunter2@127.0.0.1:" + port + "/ok?session=s3cr3t", "refused");
    send(server.url("/status/404").replace(0, 7, "http://player:hunter2@") + "?session=s3cr3t", "notFound");
    ASSERT_TRUE(waitFor(2));
    const std::vector<std::string>& lines = e2d::testing::LogCapture::lines();
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) {
        EXPECT_NE(line.find("[http]"), std::string::npos) << line;
        EXPECT_NE(line.find("127.0.0.1:"), std::string::npos) << line;
        for (const char* secret : {"player", "hunter2", "s3cr3t", "session"})
            EXPECT_EQ(line.find(secret), std::string::npos) << secret << " in: " << line;
    }
}

TEST_F(HttpClientTest, PostSendsBodyAndHeaders) {
    const std::string body = std::string("a=1&b=\xd0\x96", 8) + std::string(1, '\0') + "tail";
    send(server.url("/echo"), "post", HttpRequest::Type::POST, body, {"X-Test: yes"});
    send(server.url("/echo"), "get", HttpRequest::Type::GET, "ignored");
    ASSERT_TRUE(waitFor(2));
    EXPECT_EQ(outcome("post").body, "POST|yes|" + body);
    EXPECT_EQ(outcome("get").body, "GET||");
}

TEST_F(HttpClientTest, RequestsRunAtOnceNotOneAfterAnother) {
    constexpr int count = 4;
    for (int i = 0; i < count; ++i)
        send(server.url("/hold"), "held" + std::to_string(i));
    // Queued one behind another, the first would hold the rest back and never
    // more than one would reach the server before the release.
    EXPECT_TRUE(server.waitUntilHeld(count)) << "the requests did not all reach the server together";
    server.release();
    ASSERT_TRUE(waitFor(count));
    for (const Outcome& o : outcomes) {
        EXPECT_TRUE(o.succeed) << o.tag;
        EXPECT_EQ(o.body, "held") << o.tag;
    }
}

TEST_F(HttpClientTest, CallbacksWaitForTheMainThreadToDrain) {
    send(server.url("/ok"), "queued");
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (HttpClient::getInstance()->getRunningCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(outcomes.empty()) << "the callback ran on a worker thread";
    EXPECT_EQ(MainThreadQueue::getInstance().drain(), 1u);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].onMainThread);
}

TEST_F(HttpClientTest, TimeOutAndShutdownCutTransfersShort) {
    // The held request never answers by itself: only the time-out can end it.
    HttpClient::getInstance()->setTimeoutForRead(1);
    send(server.url("/hold"), "timedOut");
    ASSERT_TRUE(waitFor(1, 15s)) << "the one-second time-out never ended the transfer";
    EXPECT_FALSE(outcome("timedOut").succeed);
    EXPECT_EQ(outcome("timedOut").code, -1);
    HttpClient::getInstance()->setTimeoutForRead(30);

    send(server.url("/hold"), "abandoned");
    ASSERT_TRUE(server.waitUntilArrived(2)) << "the transfer never reached the server";
    const auto start = std::chrono::steady_clock::now();
    HttpClient::destroyInstance();
    // Waiting for the transfer would mean waiting out its 30 s time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s) << "shutdown waited for the transfer";
    MainThreadQueue::getInstance().drain();
    EXPECT_EQ(outcomes.size(), 1u) << "no callback after the client is gone";
}

// Threads of this process, from the kernel's own count.
int threadCount() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Threads:", 0) == 0) return std::atoi(line.c_str() + 8);
    }
    return -1;
}

TEST_F(HttpClientTest, BodiesOverTheirLimitFailTheRequest) {
    struct Case {
        std::string tag;
        std::string path;
        size_t limit;
        bool succeed;
    };
    const std::vector<Case> cases = {
        {"fits", "/big/4096", 4096, true},
        {"oneByteOver", "/big/4097", 4096, false},
        {"announcedHuge", "/big/52428800", 1 << 20, false},
        {"endless", "/endless", 1 << 20, false},
        {"defaultLimit", "/big/" + std::to_string(HttpClient::DEFAULT_MAX_BODY_BYTES + 1), 0, false},
    };
    for (const Case& c : cases)
        send(server.url(c.path), c.tag, HttpRequest::Type::GET, "", {}, c.limit);
    ASSERT_TRUE(waitFor(cases.size(), 30s));
    for (const Case& c : cases) {
        const Outcome& got = outcome(c.tag);
        EXPECT_EQ(got.succeed, c.succeed) << c.tag;
        if (c.succeed) {
            EXPECT_EQ(got.body.size(), c.limit) << c.tag;
        } else {
            EXPECT_NE(got.error.find("larger than"), std::string::npos) << c.tag << ": " << got.error;
            EXPECT_TRUE(got.body.empty()) << c.tag << ": a refused body is not handed on";
        }
    }
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAddressesAreFetched) {
    e2d::testing::TestFolder folder;
    folder.write("secret.txt", "local file");
    const std::vector<std::string> refused = {
        "file:///dev/zero", "file://" + (folder / "secret.txt"), "ftp://127.0.0.1/x", "gopher://127.0.0.1/",
        "dict://127.0.0.1/", "127.0.0.1/ok", "data:text/plain,hello"};
    for (size_t i = 0; i < refused.size(); ++i)
        send(refused[i], "refused" + std::to_string(i));
    ASSERT_TRUE(waitFor(refused.size()));
    for (size_t i = 0; i < refused.size(); ++i) {
        const Outcome& got = outcome("refused" + std::to_string(i));
        EXPECT_FALSE(got.succeed) << refused[i];
        EXPECT_TRUE(got.body.empty()) << refused[i];
        EXPECT_NE(got.error.find("not an http or https address"), std::string::npos) << refused[i];
    }
}

// A redirect can carry a call's body and its session to a host the caller never
// named; only a GET to the same host is followed.
TEST_F(HttpClientTest, RedirectsAreFollowedOnlyByAGetToTheSameHost) {
    LoopbackServer other;
    // "localhost" names the same machine under another host name.
    const std::string elsewhere = "http://localhost:" + other.url("/ok").substr(other.url("").rfind(':') + 1);
    struct Case {
        std::string tag;
        HttpRequest::Type type;
        std::string url;
        bool succeed;
        std::string errorFragment;
    };
    const std::vector<Case> cases = {
        {"getSameHost", HttpRequest::Type::GET, server.url("/redirect/302/" + server.url("/ok")), true, ""},
        {"getOtherHost", HttpRequest::Type::GET, server.url("/redirect/302/" + elsewhere), false, "another host"},
        {"postSameHost", HttpRequest::Type::POST, server.url("/redirect/307/" + server.url("/echo")), false,
         "never sent again"},
        {"postOtherHost", HttpRequest::Type::POST, server.url("/redirect/307/" + elsewhere), false,
         "never sent again"},
        {"getToFile", HttpRequest::Type::GET, server.url("/redirect/302/file:///dev/zero"), false,
         "not http or https"},
        {"loop", HttpRequest::Type::GET, server.url("/redirect/302/" + server.url("/redirect/302/x")), false, ""},
    };
    for (const Case& c : cases)
        send(c.url, c.tag, c.type, "session=s3cr3t&signature=abc");
    ASSERT_TRUE(waitFor(cases.size()));
    for (const Case& c : cases) {
        const Outcome& got = outcome(c.tag);
        EXPECT_EQ(got.succeed, c.succeed) << c.tag << ": " << got.error;
        if (!c.errorFragment.empty()) {
            EXPECT_NE(got.error.find(c.errorFragment), std::string::npos) << c.tag << ": " << got.error;
        }
    }
    EXPECT_EQ(outcome("getSameHost").body, "hello");
    EXPECT_TRUE(other.seen().empty()) << "nothing reached the other host";
    for (const std::string& request : server.seen())
        EXPECT_EQ(request.rfind("POST /echo", 0), std::string::npos) << "a POST was sent again: " << request;
}

TEST_F(HttpClientTest, ABurstOfRequestsSharesOneWorkerThread) {
    send(server.url("/ok"), "warmUp");
    ASSERT_TRUE(waitFor(1));
    const int before = threadCount();
    constexpr int burst = 40;
    for (int i = 0; i < burst; ++i)
        send(server.url("/hold"), "held" + std::to_string(i));
    ASSERT_TRUE(server.waitUntilHeld(burst)) << "the burst did not run at once";
    // The loopback server spends a thread per connection; the client none more.
    const int during = threadCount() - burst;
    server.release();
    ASSERT_TRUE(waitFor(burst + 1));
    EXPECT_LE(during, before) << "the client started threads for the burst";
}

} // namespace
