// What every call may use: the database, the content, the reward tables, the
// clock, the signature texts, the identity provider and the caps on earnings.
#pragma once

#include <cstdint>
#include <string>

#include "server/base/ServerClock.h"
#include "server/rules/EarningLimits.h"

namespace skyrift::server {

class Database;
class GameContent;
class IdentityVerifier;
struct RewardTable;

struct ServerContext {
    // A phone's clock may be some minutes off; a "send_time" further than this
    // from the server clock is refused, and accepted signatures are remembered
    // for twice as long so that no replay can slip in at the window's edge.
    static constexpr int64_t SEND_TIME_WINDOW = 15 * 60;
    static constexpr int64_t SESSION_LIFETIME = 30 * 24 * 3600;

    Database& database;
    const GameContent& content;
    const RewardTable& rewards;
    IdentityVerifier& identity;
    ServerClock clock;
    std::string signaturePrefix;
    std::string signatureSuffix;
    EarningLimits limits;
};

} // namespace skyrift::server
