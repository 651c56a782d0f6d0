// What the server answers to one complete HTTP request: the game API's POST endpoint, the health
// check and, when the identity stand-in is on, its token and avatar routes.
#include "server/http/HttpRoutes.h"

#include <chrono>
#include <regex>

#include "server/api/GameApi.h"
#include "server/http/AccessLog.h"
#include "server/http/FormFields.h"
#include "server/identity/AvatarPicture.h"
#include "server/identity/StandInIdentity.h"
#include "server/rules/JsonRead.h"

namespace skyrift::server {

namespace {

// Maps a method and path to an answer, trying the API path first, then the health check, then the
// identity routes, with 404 for the rest. The API, token and avatar handlers time their work and
// write one access log line each; health checks and unmatched requests are not logged. API and
// token calls answer with status 200 even when they fail, while a picture that cannot be given is
// a 404.
double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The token is read only when error is 0, so a failed issue may leave it unfilled.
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

HttpAnswer notFound() {
    return {404, "text/plain", "not found"};
}

} // namespace

HttpAnswer HttpRoutes::answer(const std::string& method, const std::string& target,
                              const std::string& body) const {
    // "/health?x=1" becomes "/health"; without a '?' find returns npos and substr keeps the whole
    // target.
    const std::string path = target.substr(0, target.find('?'));
    if (method == "POST" && path == apiPath) return apiCall(body);
    if (method == "GET" && path == "/health") return {200, "text/plain", "ok"};
    if (!identity) return notFound();
    if (method == "POST" && path == "/identity/token") return identityToken(body);
    if (method == "GET" && path.rfind("/identity/avatar/", 0) == 0) return avatar(path);
    return notFound();
}

HttpAnswer HttpRoutes::apiCall(const std::string& body) const {
    auto start = std::chrono::steady_clock::now();
    ApiOutcome outcome = api.handle(body);
    log.write("api", outcome.method, outcome.error, millisecondsSince(start));
    return {200, "application/json", std::move(outcome.body)};
}

HttpAnswer HttpRoutes::identityToken(const std::string& body) const {
    auto start = std::chrono::steady_clock::now();
    std::map<std::string, std::string> fields = FormFields::parse(body);
    IssuedToken token;
    // operator[] yields an empty string for a field the form lacks, so a missing field and an
    // empty one reach issue() alike.
    std::string problem = identity->issue(fields["platform"], fields["player"], token);
    log.write("identity-token", "-", problem.empty() ? 0 : 1, millisecondsSince(start));
    return {200, "application/json", tokenReply(problem.empty() ? 0 : 1, problem, token)};
}

HttpAnswer HttpRoutes::avatar(const std::string& path) const {
    // Built once, on first use. regex_match must cover the whole path, and neither group admits a
    // '/'.
    static const std::regex AVATAR(R"(/identity/avatar/([a-z]+)/([A-Za-z0-9_.\-]+)\.png)");
    auto start = std::chrono::steady_clock::now();
    std::smatch match;
    std::string picture;
    if (std::regex_match(path, match, AVATAR)) {
        const std::string platform = match[1], player = match[2];
        if (IdentityVerifier::knownPlatform(platform) && StandInIdentity::validPlayer(player))
            picture = AvatarPicture::png(platform, player);
    }
    log.write("identity-avatar", "-", picture.empty() ? 1 : 0, millisecondsSince(start));
    // An ill-formed path, an unknown platform, a refused player name and a failed encoding all
    // leave the picture empty and get the same 404.
    if (picture.empty()) return notFound();
    return {200, "image/png", std::move(picture)};
}

} // namespace skyrift::server
