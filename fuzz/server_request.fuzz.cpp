// Fuzzes the game server's request handling (body parser, signature check,
// method table, parameter checks, every call and its database work) in
// process, on an in-memory SQLite database.
//
// Input: a first byte, then a body. With the first byte odd the body is signed
// with the server's texts (so the fuzzer reaches past the signature check), and
// "SESSION" in it becomes a live session of a player who owns and flies
// craft 1 and bullet 1, and "NOW" the server time, so the calls behind the
// session and send_time checks run too.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "server/api/GameApi.h"
#include "server/api/ServerContext.h"
#include "server/base/Log.h"
#include "server/crypto/Digest.h"
#include "server/identity/IdentityVerifier.h"
#include "server/rules/GameContent.h"
#include "server/rules/RewardTable.h"
#include "server/store/AccountStore.h"
#include "server/store/Database.h"
#include "server/store/ProgressStore.h"

using namespace skyrift::server;

namespace {

const std::string PREFIX = "fuzz_prefix";
const std::string SUFFIX = "fuzz_suffix_";

// Vouches for the token "t" on every platform, for the player "p".
class FuzzIdentity final : public IdentityVerifier {
public:
    std::optional<VerifiedPlayer> verify(const std::string& platform, const std::string& token) override {
        if (token != "t") return std::nullopt;
        return VerifiedPlayer{platform, "p", "p", "http://127.0.0.1/identity/avatar/p.png"};
    }
};

struct Harness {
    std::unique_ptr<GameContent> content = GameContent::fromTexts(
        R"({"Craft":[{"id":1,"price":60,"slots":[1,2],"upgPrice":[10]},{"id":2,"price":500,"slots":[5]}]})",
        R"({"Bullet":[{"id":1,"price":40,"damage":[10,20],"reload":[0.25,0.2],"upgPrice":[5]}]})",
        R"({"Boss":[{"id":1,"HP":300}]})", R"({"Galaxy":[{"id":1,"unlockNext":2},{"id":2}]})",
        {{"1_1.json", R"({"Level":{"bossId":1,"gold":20,"time_star":[80,60,45]}})"},
         {"1_2.json", R"({"Level":{"bossId":1,"gold":30,"time_star":[80,60,45]}})"},
         {"2_1.json", R"({"Level":{"bossId":1,"gold":40,"time_star":[80,60,45]}})"}});
    RewardTable rewards = RewardTable::defaults();
    std::unique_ptr<Database> database = Database::open("sqlite::memory:", 1);
    FuzzIdentity identity;
    std::unique_ptr<ServerContext> context;
    std::unique_ptr<GameApi> api;
    std::string session = "0123456789abcdef";

    Harness() {
        context.reset(
            new ServerContext{*database, *content, rewards, identity, ServerClock(), PREFIX, SUFFIX,
                              EarningLimits(*content)});
        api = std::make_unique<GameApi>(*context);
        database->transact([&](SqlConnection& db) {
            int64_t id = AccountStore::findOrCreate(db, {"google", "p"}, 0);
            return id != 0 && AccountStore::createSession(db, id, session, INT64_MAX / 2) &&
                   ProgressStore::addItem(db, id, 1, 1, 1) && ProgressStore::addItem(db, id, 2, 1, 1) &&
                   db.run("UPDATE accounts SET craft_id = 1, bullet_id = 1 WHERE id = ?", {id}).ok;
        });
    }
};

Harness& harness() {
    static Harness instance;
    return instance;
}

std::string replaced(std::string text, const std::string& mark, const std::string& value) {
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setLogEnabled(false);
    harness();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Harness& h = harness();
    std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1) {
        body = replaced(replaced(body, "SESSION", h.session), "NOW", std::to_string(h.context->clock.now()));
        body += "&signature=" + Digest::md5Hex(PREFIX + body + SUFFIX);
    }
    ApiOutcome outcome = h.api->handle(body);
    // Every answer is an envelope, whatever came in.
    if (outcome.body.empty() || outcome.body.front() != '{') __builtin_trap();
    return 0;
}
