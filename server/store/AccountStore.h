// Accounts, sessions, identity tokens and the memory of accepted signatures.
// Every call takes the connection of a running transaction (or the database
// for a statement of its own); values reach SQL only as bound parameters, and
// sessions and tokens are stored only as their SHA-256.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/store/SqlConnection.h"

namespace skyrift::server {

struct Account {
    int64_t id = 0;
    std::string platform;
    std::string player;
    int64_t gold = 0;
    int craftId = 0;
    int bulletId = 0;
    int galaxyId = 1;
    bool firstLogin = true;
    bool synced = false;
    int giftStreak = 0;
    int64_t giftDay = -1;
    int64_t giftTime = 0;
    int64_t wheelLast = 0;
    int64_t wheelNext = 0;
};

struct Identity {
    std::string platform;
    std::string player;
};

class AccountStore {
public:
    static constexpr int64_t STARTING_GOLD = 100;

    // The account of a platform identity, created on its first login with the
    // starting gold (written to the ledger) and galaxy 1 open. 0 on a database failure.
    static int64_t findOrCreate(SqlConnection& db, const Identity& identity, int64_t now);
    // Reads an account; `forUpdate` also locks its row until the transaction ends,
    // so concurrent requests of one player take their turns.
    static std::optional<Account> load(SqlConnection& db, int64_t accountId, bool forUpdate);
    static bool saveScalars(SqlConnection& db, const Account& account);

    static bool createSession(SqlConnection& db, int64_t accountId, const std::string& session,
                              int64_t expiresAt);
    // What a session is stored as.
    static std::string sessionHash(const std::string& session);
    // The account and expiry of an unexpired session, by its hash; nullopt when
    // it is unknown or expired.
    static std::optional<std::pair<int64_t, int64_t>> findSession(SqlConnection& db, const std::string& hash,
                                                                  int64_t now);

    static bool storeIdentityToken(SqlConnection& db, const std::string& token, const Identity& identity,
                                   int64_t expiresAt);
    // Takes a token once: a second call, or one after its expiry, finds nothing.
    static std::optional<Identity> takeIdentityToken(SqlConnection& db, const std::string& token,
                                                     int64_t now);

    // Remembers an accepted request's signature until `expiresAt`; false when it
    // was already remembered (the request is a replay).
    static bool rememberSignature(SqlConnection& db, const std::string& signature, int64_t expiresAt);
    // Drops expired sessions, tokens and remembered signatures.
    static void forgetExpired(SqlConnection& db, int64_t now);
};

} // namespace skyrift::server
