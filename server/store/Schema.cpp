// The database schema and its migrations.
#include "server/store/Schema.h"

#include <string>
#include <vector>

#include "server/base/Log.h"
#include "server/store/Database.h"

namespace skyrift::server {

namespace {

// "@ID" is the dialect's auto-numbered key column.
const std::vector<std::vector<const char*>> MIGRATIONS = {
    {
        "CREATE TABLE accounts (id @ID, platform TEXT NOT NULL, player TEXT NOT NULL,"
        " gold BIGINT NOT NULL CHECK (gold >= 0), craft_id INTEGER NOT NULL DEFAULT 0,"
        " bullet_id INTEGER NOT NULL DEFAULT 0, galaxy_id INTEGER NOT NULL DEFAULT 1,"
        " first_login INTEGER NOT NULL DEFAULT 1, synced INTEGER NOT NULL DEFAULT 0,"
        " gift_streak INTEGER NOT NULL DEFAULT 0, gift_day BIGINT NOT NULL DEFAULT -1,"
        " gift_time BIGINT NOT NULL DEFAULT 0, wheel_last BIGINT NOT NULL DEFAULT 0,"
        " wheel_next BIGINT NOT NULL DEFAULT 0, created_at BIGINT NOT NULL, UNIQUE (platform, player))",
        "CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, account_id BIGINT NOT NULL REFERENCES "
        "accounts(id),"
        " expires_at BIGINT NOT NULL)",
        "CREATE TABLE items (account_id BIGINT NOT NULL REFERENCES accounts(id), item_type INTEGER NOT NULL,"
        " item_id INTEGER NOT NULL, level INTEGER NOT NULL, position INTEGER NOT NULL,"
        " PRIMARY KEY (account_id, item_type, item_id))",
        "CREATE TABLE galaxy_levels (account_id BIGINT NOT NULL REFERENCES accounts(id),"
        " galaxy_id INTEGER NOT NULL, level INTEGER NOT NULL, PRIMARY KEY (account_id, galaxy_id))",
        "CREATE TABLE scores (account_id BIGINT NOT NULL REFERENCES accounts(id), score_id INTEGER NOT NULL,"
        " best_time INTEGER NOT NULL, stars INTEGER NOT NULL, PRIMARY KEY (account_id, score_id))",
        "CREATE TABLE ledger (id @ID, account_id BIGINT NOT NULL REFERENCES accounts(id), reason TEXT NOT "
        "NULL,"
        " delta BIGINT NOT NULL, balance BIGINT NOT NULL, at BIGINT NOT NULL)",
        "CREATE INDEX ledger_by_account ON ledger (account_id, id)",
        "CREATE TABLE news (id @ID, message TEXT NOT NULL, time BIGINT NOT NULL)",
        "CREATE TABLE seen_signatures (signature TEXT PRIMARY KEY, expires_at BIGINT NOT NULL)",
        "CREATE INDEX seen_signatures_by_expiry ON seen_signatures (expires_at)",
        "CREATE TABLE identity_tokens (token_hash TEXT PRIMARY KEY, platform TEXT NOT NULL,"
        " player TEXT NOT NULL, expires_at BIGINT NOT NULL)",
    },
    {
        "CREATE TABLE play_clock (account_id BIGINT PRIMARY KEY REFERENCES accounts(id),"
        " last_win_at BIGINT NOT NULL, window_start BIGINT NOT NULL, window_gold BIGINT NOT NULL)",
    },
};

// Works on its own copy of the text, so the shared migration list keeps its markers. On PostgreSQL
// "id @ID, message" becomes "id BIGSERIAL PRIMARY KEY, message".
std::string forDialect(std::string sql, SqlDialect dialect) {
    const char* id =
        dialect == SqlDialect::Sqlite ? "INTEGER PRIMARY KEY AUTOINCREMENT" : "BIGSERIAL PRIMARY KEY";
    // Each search starts again from the beginning, which ends only because neither replacement
    // contains the marker itself.
    for (auto at = sql.find("@ID"); at != std::string::npos; at = sql.find("@ID"))
        sql.replace(at, 3, id);
    return sql;
}

// Runs the migrations after `current` in order: from 0 both lists, from 1 only the one that
// creates play_clock, from 2 nothing, which counts as success. The first failure ends it and
// leaves the undoing to the surrounding transaction.
bool applyFrom(SqlConnection& db, int current, int& reached) {
    for (int version = current + 1; version <= static_cast<int>(MIGRATIONS.size()); ++version) {
        // Version 1 sits at index 0, so a new migration goes at the end of the list; an edit to an
        // earlier one never reaches a database that has already recorded that version.
        for (const char* statement : MIGRATIONS[static_cast<size_t>(version - 1)]) {
            SqlResult result = db.run(forDialect(statement, db.dialect()), {});
            if (!result.ok) {
                logLine("store", "migration to version %d failed: %s", version, result.error.c_str());
                return false;
            }
        }
        // Adds a row per version instead of updating one, so a new database ends up with rows 1
        // and 2 and the highest is the current version. It shares the transaction with the tables
        // it vouches for.
        if (!db.run("INSERT INTO schema_version (version) VALUES (?)", {int64_t{version}}).ok) return false;
        reached = version;
    }
    return true;
}

} // namespace

bool Schema::migrate(Database& database) {
    // These live outside the body because transact hands back only a bool, and the messages below
    // need to know how far it got.
    int from = 0, reached = 0;
    bool tooNew = false;
    bool done = database.transact([&](SqlConnection& db) {
        // Two servers starting at once on one PostgreSQL database wait here for each other.
        if (db.dialect() == SqlDialect::Postgres && !db.run("SELECT pg_advisory_xact_lock(8787001)", {}).ok)
            return false;
        // Makes the version query below valid on a brand-new database too.
        if (!db.run("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)", {}).ok)
            return false;
        // MAX over an empty table is NULL; COALESCE turns it into 0, so migration starts at
        // version 1.
        SqlResult current = db.run("SELECT COALESCE(MAX(version), 0) FROM schema_version", {});
        if (!current.ok || current.empty()) return false;
        from = reached = static_cast<int>(current.rows[0].integer(0));
        // Has to come before applyFrom, which would find nothing to run for a stored version 3 and
        // report success. The limit here is CURRENT_VERSION while applyFrom goes by the length of
        // the list, so the two must grow together: with a third migration and the constant still
        // at 2, the next start would read 3 and refuse the database.
        if (from > CURRENT_VERSION) return tooNew = true, false;
        return applyFrom(db, from, reached);
    });
    // Checked before `done`, which is false in this case as well and would log the less exact
    // message.
    if (tooNew) {
        logLine("store", "the database has schema version %d; this server knows only up to %d", from,
                CURRENT_VERSION);
        return false;
    }
    if (!done) {
        logLine("store", "the database schema could not be brought to version %d", CURRENT_VERSION);
        return false;
    }
    // Both were set to the stored version at the start, so they differ only when a migration was
    // applied, and an ordinary start logs nothing.
    if (reached != from) logLine("store", "database schema migrated from version %d to %d", from, reached);
    return true;
}

} // namespace skyrift::server
