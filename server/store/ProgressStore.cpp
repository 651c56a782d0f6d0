// What an account owns and has cleared: items with their levels (in purchase order), the highest
// cleared level per galaxy, and the best time and stars per level (score id = galaxy x 100 +
// level).
#include "server/store/ProgressStore.h"

namespace skyrift::server {

// Moves an account's progress between the tables items, galaxy_levels and scores and plain structs
// and maps, with one statement per call except in clear, which runs three. Nothing is kept between
// calls and no transaction is opened here, so a caller that reads and then writes on the strength
// of it needs both calls inside one transaction on the same connection. A failed read looks like
// an account with nothing stored: an empty container, 0 or nullopt. Writes report failure as
// false.
std::vector<OwnedItem> ProgressStore::items(SqlConnection& db, int64_t accountId) {
    std::vector<OwnedItem> out;
    SqlResult rows = db.run("SELECT item_type, item_id, level FROM items WHERE account_id = ?"
                            " ORDER BY item_type, position",
                            {accountId});
    for (const SqlRow& row : rows.rows)
        out.push_back({static_cast<int>(row.integer(0)), static_cast<int>(row.integer(1)),
                       static_cast<int>(row.integer(2))});
    return out;
}

int ProgressStore::itemLevel(SqlConnection& db, int64_t accountId, int itemType, int itemId) {
    SqlResult found = db.run("SELECT level FROM items WHERE account_id = ? AND item_type = ? AND item_id = ?",
                             {accountId, int64_t{itemType}, int64_t{itemId}});
    return found.ok && !found.empty() ? static_cast<int>(found.rows[0].integer(0)) : 0;
}

// The position is the number of items of this type the account already has: the first gets 0, and
// with two owned the next gets 2, which is what items() sorts by. Account and type are bound twice
// because placeholders are filled strictly in order. An item already owned breaks the table's
// primary key, so the call gives false and the old level stays.
bool ProgressStore::addItem(SqlConnection& db, int64_t accountId, int itemType, int itemId, int level) {
    return db
        .run("INSERT INTO items (account_id, item_type, item_id, level, position) VALUES (?, ?, ?, ?,"
             " (SELECT COUNT(*) FROM items WHERE account_id = ? AND item_type = ?))",
             {accountId, int64_t{itemType}, int64_t{itemId}, int64_t{level}, accountId, int64_t{itemType}})
        .ok;
}

bool ProgressStore::setItemLevel(SqlConnection& db, int64_t accountId, int itemType, int itemId, int level) {
    SqlResult updated =
        db.run("UPDATE items SET level = ? WHERE account_id = ? AND item_type = ? AND item_id = ?",
               {int64_t{level}, accountId, int64_t{itemType}, int64_t{itemId}});
    // An UPDATE that matches no row still succeeds as a statement, so the row count is what tells
    // an item the account does not own from one that was changed.
    return updated.ok && updated.changes == 1;
}

std::map<int, int> ProgressStore::galaxyLevels(SqlConnection& db, int64_t accountId) {
    std::map<int, int> out;
    SqlResult rows = db.run(
        "SELECT galaxy_id, level FROM galaxy_levels WHERE account_id = ? ORDER BY galaxy_id", {accountId});
    for (const SqlRow& row : rows.rows)
        out[static_cast<int>(row.integer(0))] = static_cast<int>(row.integer(1));
    return out;
}

// Inserts the galaxy's row or overwrites it; "excluded" is the row the INSERT proposed. The level
// is stored as given, even below the one already there, so keeping the highest is up to the
// caller.
bool ProgressStore::setGalaxyLevel(SqlConnection& db, int64_t accountId, int galaxyId, int level) {
    return db
        .run("INSERT INTO galaxy_levels (account_id, galaxy_id, level) VALUES (?, ?, ?)"
             " ON CONFLICT (account_id, galaxy_id) DO UPDATE SET level = excluded.level",
             {accountId, int64_t{galaxyId}, int64_t{level}})
        .ok;
}

std::map<int, StoredScore> ProgressStore::scores(SqlConnection& db, int64_t accountId) {
    std::map<int, StoredScore> out;
    SqlResult rows = db.run(
        "SELECT score_id, best_time, stars FROM scores WHERE account_id = ? ORDER BY score_id", {accountId});
    for (const SqlRow& row : rows.rows)
        out[static_cast<int>(row.integer(0))] = {static_cast<int>(row.integer(1)),
                                                 static_cast<int>(row.integer(2))};
    return out;
}

std::optional<StoredScore> ProgressStore::score(SqlConnection& db, int64_t accountId, int scoreId) {
    SqlResult found = db.run("SELECT best_time, stars FROM scores WHERE account_id = ? AND score_id = ?",
                             {accountId, int64_t{scoreId}});
    if (!found.ok || found.empty()) return std::nullopt;
    return StoredScore{static_cast<int>(found.rows[0].integer(0)),
                       static_cast<int>(found.rows[0].integer(1))};
}

bool ProgressStore::setScore(SqlConnection& db, int64_t accountId, int scoreId, const StoredScore& score) {
    return db
        .run("INSERT INTO scores (account_id, score_id, best_time, stars) VALUES (?, ?, ?, ?)"
             " ON CONFLICT (account_id, score_id) DO UPDATE SET best_time = excluded.best_time,"
             " stars = excluded.stars",
             {accountId, int64_t{scoreId}, int64_t{score.bestTime}, int64_t{score.stars}})
        .ok;
}

// Stops at the first failed DELETE. Earlier ones are undone only if the caller's transaction rolls
// back.
bool ProgressStore::clear(SqlConnection& db, int64_t accountId) {
    for (const char* sql :
         {"DELETE FROM items WHERE account_id = ?", "DELETE FROM galaxy_levels WHERE account_id = ?",
          "DELETE FROM scores WHERE account_id = ?"}) {
        if (!db.run(sql, {accountId}).ok) return false;
    }
    return true;
}

} // namespace skyrift::server
