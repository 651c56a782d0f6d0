// The game API behind the one POST endpoint: checks a request in order (well formed, signed, a
// known method, its parameters, "send_time" inside the window, a live session) and hands it to its
// call.
#include "server/api/GameApi.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "server/api/CallRequest.h"
#include "server/api/MethodTable.h"
#include "server/api/RequestBody.h"
#include "server/crypto/Digest.h"
#include "server/store/AccountStore.h"
#include "server/store/Database.h"

namespace skyrift::server {

namespace {

// Expired sessions, tokens and signatures are swept once every this many requests.
constexpr unsigned TIDY_EVERY = 512;

// Every number the game sends is a 32-bit int (ids, seconds, the device clock);
// one outside that range is refused rather than cut down to one that is valid.
bool isNumber(const std::string& text) {
    // A lone "-" has no digits after start and is refused like an empty text. The limit of ten
    // digits keeps strtoll from overflowing: 9999999999 still parses and then fails the range
    // test, while -2147483648 passes both. Leading zeros count as digits, so an eleven-digit
    // 00000000007 is refused.
    size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() == start || text.size() - start > 10) return false;
    // isdigit is undefined for negative values, which a byte above 0x7f may be when char is
    // signed, hence the cast.
    for (size_t i = start; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return value >= INT32_MIN && value <= INT32_MAX;
}

// Reports the first problem it meets, in the order session, texts, numbers. A success reply only
// means "go on"; its data is never sent. Texts are checked for presence alone, so an empty value
// passes.
ApiReply checkParameters(const MethodSpec& spec, const CallRequest& request) {
    // Looks in the map itself, because text() gives an empty string for an absent key as well as
    // for an empty value.
    auto missing = [&](const char* key) { return request.params.find(key) == request.params.end(); };
    if (spec.needsSession && missing("session"))
        return ApiReply::refusal(MISSING_PARAMETER, "session is missing");
    for (const char* key : spec.texts)
        if (missing(key)) return ApiReply::refusal(MISSING_PARAMETER, std::string(key) + " is missing");
    for (const char* key : spec.numbers) {
        if (missing(key)) return ApiReply::refusal(MISSING_PARAMETER, std::string(key) + " is missing");
        if (!isNumber(request.text(key)))
            return ApiReply::refusal(NOT_A_NUMBER, std::string(key) + " is not a whole number that fits an int");
    }
    return ApiReply::success(Json::Value(Json::objectValue));
}

} // namespace

// The method name starts as "-" and is replaced only by a name from the table, so text made up by
// a client does not reach the log. The clock is read again here, so server_time is the time of the
// answer.
ApiOutcome GameApi::handle(const std::string& body) {
    ApiOutcome outcome;
    outcome.method = "-";
    ApiReply reply = answer(body, outcome.method);
    outcome.error = reply.error;
    outcome.body = reply.envelope(context.clock.now());
    return outcome;
}

// Each step returns at the first refusal, and the later ones rely on it: the method is looked up
// only in a signed body, and the first database access is the session lookup.
ApiReply GameApi::answer(const std::string& body, std::string& method) {
    if (body.size() > RequestBody::MAX_BYTES)
        return ApiReply::refusal(BODY_TOO_LARGE, "the request is too large");
    RequestBody parsed;
    std::string problem = RequestBody::parse(body, parsed);
    if (!problem.empty()) return ApiReply::refusal(MALFORMED_REQUEST, "malformed request: " + problem);
    // The digest covers the parameter text exactly as received, not one rebuilt from the map, so
    // no byte can differ through reformatting.
    std::string expected =
        Digest::md5Hex(context.signaturePrefix + parsed.signedText + context.signatureSuffix);
    if (!Digest::sameText(expected, parsed.signature))
        return ApiReply::refusal(BAD_SIGNATURE, "the request signature does not match");

    auto methodParam = parsed.params.find("method");
    if (methodParam == parsed.params.end()) return ApiReply::refusal(MISSING_PARAMETER, "method is missing");
    const MethodSpec* spec = MethodTable::find(methodParam->second);
    if (!spec) return ApiReply::refusal(UNKNOWN_METHOD, "unknown method");
    // Set before the remaining checks, so their refusals are logged under the method's name.
    method = spec->name;

    // The parameters are moved out, so parsed must not be used below. The one clock reading serves
    // the window, the session and the call.
    CallRequest request{std::move(parsed.params), std::move(parsed.signature), 0, context.clock.now()};
    if (ApiReply checked = checkParameters(*spec, request); checked.error != OK) return checked;
    // A method that does not list send_time may leave it out, but a value that is sent is checked.
    // The skew is positive when the device runs ahead, and exactly one window either way is still
    // accepted.
    if (request.params.count("send_time")) {
        if (!isNumber(request.text("send_time")))
            return ApiReply::refusal(NOT_A_NUMBER, "send_time is not a whole number");
        int64_t skew = request.number("send_time") - request.now;
        if (skew > ServerContext::SEND_TIME_WINDOW || skew < -ServerContext::SEND_TIME_WINDOW)
            return ApiReply::refusal(STALE_REQUEST, "send_time is too far from the server clock");
    }
    if (spec->needsSession) {
        std::optional<int64_t> account = sessionAccount(request.text("session"), request.now);
        if (!account)
            return ApiReply::refusal(BAD_SESSION, "the session is unknown or has expired; log in again");
        request.accountId = *account;
    }
    // Reached only after every check, so refused requests do not advance the sweep counter.
    tidyNow(request.now);
    return spec->handler(context, request);
}

// The cache and the store are both asked by hash, never by the session text. Only a session that
// was found is remembered, so an unknown one reads the database each time.
std::optional<int64_t> GameApi::sessionAccount(const std::string& session, int64_t now) {
    const std::string hash = AccountStore::sessionHash(session);
    if (std::optional<int64_t> known = sessions.find(hash, now)) return known;
    std::optional<std::pair<int64_t, int64_t>> found;
    context.database.read([&](SqlConnection& db) { found = AccountStore::findSession(db, hash, now); });
    if (!found) return std::nullopt;
    sessions.remember(hash, found->first, found->second);
    return found->first;
}

void GameApi::tidyNow(int64_t now) {
    // The atomic increment gives each request its own number, so exactly one in 512 sweeps, even
    // with several threads. The counter wraps at a multiple of 512, which keeps the rhythm.
    if (++handled % TIDY_EVERY != 0) return;
    context.database.transact([&](SqlConnection& db) {
        AccountStore::forgetExpired(db, now);
        return true;
    });
}

} // namespace skyrift::server
