// Accounts, sessions, identity tokens and the memory of accepted signatures.
#include "server/store/AccountStore.h"

#include "server/crypto/Digest.h"
#include "server/store/LedgerStore.h"

namespace skyrift::server {

namespace {

// readAccount picks these columns by position, so a column added, removed or moved here needs the
// same change there.
const char* ACCOUNT_COLUMNS =
    "id, platform, player, gold, craft_id, bullet_id, galaxy_id, first_login, synced,"
    " gift_streak, gift_day, gift_time, wheel_last, wheel_next";

Account readAccount(const SqlRow& row) {
    Account a;
    a.id = row.integer(0);
    a.platform = row.text(1);
    a.player = row.text(2);
    a.gold = row.integer(3);
    a.craftId = static_cast<int>(row.integer(4));
    a.bulletId = static_cast<int>(row.integer(5));
    a.galaxyId = static_cast<int>(row.integer(6));
    a.firstLogin = row.integer(7) != 0;
    a.synced = row.integer(8) != 0;
    a.giftStreak = static_cast<int>(row.integer(9));
    a.giftDay = row.integer(10);
    a.giftTime = row.integer(11);
    a.wheelLast = row.integer(12);
    a.wheelNext = row.integer(13);
    return a;
}

// Gives 0 both for an unknown player and for a failed query; findOrCreate then goes on to its
// INSERT, which cannot make a second account because of the conflict clause.
int64_t existing(SqlConnection& db, const Identity& identity) {
    SqlResult found = db.run("SELECT id FROM accounts WHERE platform = ? AND player = ?",
                             {identity.platform, identity.player});
    return found.ok && !found.empty() ? found.rows[0].integer(0) : 0;
}

} // namespace

int64_t AccountStore::findOrCreate(SqlConnection& db, const Identity& identity, int64_t now) {
    if (int64_t id = existing(db, identity)) return id;
    // The account starts empty and is then credited through the ledger, so the
    // ledger's sum is the gold from the very first row.
    SqlResult created = db.run("INSERT INTO accounts (platform, player, gold, created_at) VALUES (?, ?, 0, ?)"
                               " ON CONFLICT (platform, player) DO NOTHING RETURNING id",
                               {identity.platform, identity.player, now});
    if (!created.ok) return 0;
    // Another server process created it in the meantime.
    if (created.empty()) return existing(db, identity);
    int64_t id = created.rows[0].integer(0);
    int64_t balance = 0;
    // Returning 0 from here on leaves the new row in place unless the caller rolls back; otherwise
    // the next login would find an account lacking its gold or its first galaxy.
    if (!LedgerStore::changeGold(db, id, STARTING_GOLD, "start", now, balance)) return 0;
    if (!db.run("INSERT INTO galaxy_levels (account_id, galaxy_id, level) VALUES (?, 1, 0)", {id}).ok)
        return 0;
    return id;
}

// An unknown id and a failed query both give nullopt. The lock is worth having only inside a
// transaction, since it ends with it.
std::optional<Account> AccountStore::load(SqlConnection& db, int64_t accountId, bool forUpdate) {
    std::string sql = std::string("SELECT ") + ACCOUNT_COLUMNS + " FROM accounts WHERE id = ?";
    // SQLite has no row locks; its transactions already run one at a time.
    if (forUpdate && db.dialect() == SqlDialect::Postgres) sql += " FOR UPDATE";
    SqlResult result = db.run(sql, {accountId});
    if (!result.ok || result.empty()) return std::nullopt;
    return readAccount(result.rows[0]);
}

// Gold is left out on purpose of the statement's column list, so a changed a.gold is not saved
// here. The listed columns are all overwritten with the values in `a`; load the account with
// forUpdate in the same transaction, or a change made in between is lost.
bool AccountStore::saveScalars(SqlConnection& db, const Account& a) {
    return db
        .run("UPDATE accounts SET craft_id = ?, bullet_id = ?, galaxy_id = ?, first_login = ?, synced = ?,"
             " gift_streak = ?, gift_day = ?, gift_time = ?, wheel_last = ?, wheel_next = ? WHERE id = ?",
             {int64_t{a.craftId}, int64_t{a.bulletId}, int64_t{a.galaxyId}, int64_t{a.firstLogin},
              int64_t{a.synced}, int64_t{a.giftStreak}, a.giftDay, a.giftTime, a.wheelLast, a.wheelNext,
              a.id})
        .ok;
}

bool AccountStore::createSession(SqlConnection& db, int64_t accountId, const std::string& session,
                                 int64_t expiresAt) {
    return db
        .run("INSERT INTO sessions (token_hash, account_id, expires_at) VALUES (?, ?, ?)",
             {Digest::sha256Hex(session), accountId, expiresAt})
        .ok;
}

// findSession expects this hash, not the session itself; createSession does its own hashing and
// must be given the plain session.
std::string AccountStore::sessionHash(const std::string& session) {
    return Digest::sha256Hex(session);
}

// The pair holds the account id first and the expiry second, both int64_t, so the compiler would
// not notice a swap. A session expiring at 1000 is no longer found when now is 1000.
std::optional<std::pair<int64_t, int64_t>> AccountStore::findSession(SqlConnection& db,
                                                                     const std::string& hash, int64_t now) {
    SqlResult found = db.run(
        "SELECT account_id, expires_at FROM sessions WHERE token_hash = ? AND expires_at > ?", {hash, now});
    if (!found.ok || found.empty()) return std::nullopt;
    return std::pair{found.rows[0].integer(0), found.rows[0].integer(1)};
}

bool AccountStore::storeIdentityToken(SqlConnection& db, const std::string& token, const Identity& identity,
                                      int64_t expiresAt) {
    return db
        .run("INSERT INTO identity_tokens (token_hash, platform, player, expires_at) VALUES (?, ?, ?, ?)",
             {Digest::sha256Hex(token), identity.platform, identity.player, expiresAt})
        .ok;
}

std::optional<Identity> AccountStore::takeIdentityToken(SqlConnection& db, const std::string& token,
                                                        int64_t now) {
    // Deleting and reading in one statement means that of two calls with the same token only one
    // gets the row. The removal lasts only if the surrounding transaction commits.
    SqlResult taken =
        db.run("DELETE FROM identity_tokens WHERE token_hash = ? RETURNING platform, player, expires_at",
               {Digest::sha256Hex(token)});
    // An expired token is deleted too but yields nothing. One that expires exactly at now is still
    // accepted, unlike a session.
    if (!taken.ok || taken.empty() || taken.rows[0].integer(2) < now) return std::nullopt;
    return Identity{taken.rows[0].text(0), taken.rows[0].text(1)};
}

bool AccountStore::rememberSignature(SqlConnection& db, const std::string& signature, int64_t expiresAt) {
    SqlResult stored = db.run("INSERT INTO seen_signatures (signature, expires_at) VALUES (?, ?)"
                              " ON CONFLICT (signature) DO NOTHING",
                              {signature, expiresAt});
    // A new signature changes one row, a known one none, so the insert is both the check and the
    // record. A database failure gives false as well, just like a replay.
    return stored.ok && stored.changes == 1;
}

// Sessions and tokens have their expiry checked when used, so a late clean-up does not revive
// them. A signature counts as seen until its row is deleted here, whatever its expiry says.
void AccountStore::forgetExpired(SqlConnection& db, int64_t now) {
    db.run("DELETE FROM seen_signatures WHERE expires_at < ?", {now});
    db.run("DELETE FROM identity_tokens WHERE expires_at < ?", {now});
    db.run("DELETE FROM sessions WHERE expires_at < ?", {now});
}

} // namespace skyrift::server
