#include "server/http/GameHttpServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>

#include "server/api/GameApi.h"
#include "server/base/Log.h"
#include "server/http/AccessLog.h"
#include "server/identity/AvatarPicture.h"
#include "server/identity/StandInIdentity.h"
#include "server/rules/JsonRead.h"

namespace skyrift::server {

namespace {

// Larger bodies are cut off by the HTTP layer itself with status 413 (so is a
// form-encoded body above 8 KiB, httplib's own limit); below it the API answers
// an oversized body with a refusal of its own, which the client can show.
constexpr size_t HTTP_BODY_LIMIT = 64 * 1024;
constexpr int READ_TIMEOUT_SECONDS = 5;
constexpr int LISTEN_BACKLOG = 1024;
constexpr int WRITE_TIMEOUT_SECONDS = 5;

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// "platform=facebook&player=ann" with URL escapes, as a browser form sends it.
std::map<std::string, std::string> formFields(const std::string& body) {
    std::map<std::string, std::string> fields;
    httplib::Params params;
    httplib::detail::parse_query_text(body, params);
    for (const auto& [key, value] : params)
        fields.emplace(key, value);
    return fields;
}

std::string tokenReply(int error, const std::string& message, const IssuedToken& token) {
    Json::Value root(Json::objectValue);
    root["error"] = error;
    if (error == 0) {
        root["access_token"] = token.token;
        root["expires_in"] = token.expiresIn;
    } else {
        root["message"] = message;
    }
    return JsonRead::write(root);
}

} // namespace

GameHttpServer::GameHttpServer(GameApi& api, StandInIdentity* identity, AccessLog& log, HttpSettings settings)
    : api(api), identity(identity), log(log), settings(std::move(settings)), http(new httplib::Server()) {
    const size_t threads = static_cast<size_t>(this->settings.threads);
    http->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http->set_payload_max_length(HTTP_BODY_LIMIT);
    http->set_read_timeout(READ_TIMEOUT_SECONDS, 0);
    http->set_write_timeout(WRITE_TIMEOUT_SECONDS, 0);
    http->set_keep_alive_timeout(5);
    http->Get("/health",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    addApiRoute();
    if (identity) addIdentityRoutes();
}

GameHttpServer::~GameHttpServer() = default;

void GameHttpServer::addApiRoute() {
    http->Post(settings.apiPath, [this](const httplib::Request& req, httplib::Response& res) {
        auto start = std::chrono::steady_clock::now();
        ApiOutcome outcome = api.handle(req.body);
        res.set_content(outcome.body, "application/json");
        log.write("api", outcome.method, outcome.error, millisecondsSince(start));
    });
}

void GameHttpServer::addIdentityRoutes() {
    http->Post("/identity/token", [this](const httplib::Request& req, httplib::Response& res) {
        auto start = std::chrono::steady_clock::now();
        std::map<std::string, std::string> fields = formFields(req.body);
        IssuedToken token;
        std::string problem = identity->issue(fields["platform"], fields["player"], token);
        res.set_content(tokenReply(problem.empty() ? 0 : 1, problem, token), "application/json");
        log.write("identity-token", "-", problem.empty() ? 0 : 1, millisecondsSince(start));
    });
    http->Get(R"(/identity/avatar/([a-z]+)/([A-Za-z0-9_.\-]+)\.png)", [this](const httplib::Request& req,
                                                                             httplib::Response& res) {
        auto start = std::chrono::steady_clock::now();
        const std::string platform = req.matches[1], player = req.matches[2];
        bool known = IdentityVerifier::knownPlatform(platform) && StandInIdentity::validPlayer(player);
        std::string picture = known ? AvatarPicture::png(platform, player) : "";
        if (picture.empty())
            res.status = 404;
        else
            res.set_content(picture, "image/png");
        log.write("identity-avatar", "-", picture.empty() ? 1 : 0, millisecondsSince(start));
    });
}

int GameHttpServer::bind() {
    // httplib listens with a backlog of 5, which drops connections when many
    // players arrive at once; the socket is kept here to widen it after binding.
    int listening = -1;
    http->set_socket_options([&listening](socket_t sock) {
        httplib::default_socket_options(sock);
        listening = sock;
    });
    int port = settings.port == 0
                   ? http->bind_to_any_port(settings.address)
                   : (http->bind_to_port(settings.address, settings.port) ? settings.port : -1);
    if (port < 0) {
        logLine("http", "cannot listen on %s:%d", settings.address.c_str(), settings.port);
        return -1;
    }
    if (listening >= 0 && ::listen(listening, LISTEN_BACKLOG) != 0)
        logLine("http", "could not widen the listen backlog; bursts of connections may wait");
    return port;
}

bool GameHttpServer::serve() {
    return http->listen_after_bind();
}

void GameHttpServer::stop() {
    http->stop();
}

} // namespace skyrift::server
