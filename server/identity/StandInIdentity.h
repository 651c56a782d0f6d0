// The stand-in social providers: they hand out single-use tokens that expire
// after two minutes for a named player of facebook, google or yappa, and
// vouch for them once at login. Tokens live in the database (as hashes), so
// every server process sharing it accepts a token any of them issued.
#pragma once

#include <optional>
#include <string>

#include "server/base/ServerClock.h"
#include "server/identity/IdentityVerifier.h"

namespace skyrift::server {

class Database;

struct IssuedToken {
    std::string token;
    int expiresIn = 0;
};

class StandInIdentity final : public IdentityVerifier {
public:
    static constexpr int TOKEN_LIFETIME = 120;
    static constexpr size_t MAX_PLAYER_LENGTH = 32;

    StandInIdentity(Database& database, ServerClock clock, std::string identityUrl);

    // Player names are 1 to 32 of A-Z a-z 0-9 _ . - (they appear in the avatar's address).
    static bool validPlayer(const std::string& player);
    // Empty text and `out` filled, or the reason the request is refused.
    std::string issue(const std::string& platform, const std::string& player, IssuedToken& out);
    std::optional<VerifiedPlayer> verify(const std::string& platform, const std::string& token) override;

    std::string avatarUrl(const std::string& platform, const std::string& player) const;
    // Set once the server knows its port, before it serves.
    void setIdentityUrl(std::string url) { identityUrl = std::move(url); }

private:
    Database& database;
    ServerClock clock;
    std::string identityUrl;
};

} // namespace skyrift::server
