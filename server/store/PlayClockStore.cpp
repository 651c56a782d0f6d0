// The server-side clock of an account's play: when its last win was accepted, and the gold its wins
// earned in the current hour window.
#include "server/store/PlayClockStore.h"

namespace skyrift::server {

bool PlayClockStore::load(SqlConnection& db, int64_t accountId, std::optional<PlayClock>& out) {
    SqlResult result =
        db.run("SELECT last_win_at, window_start, window_gold FROM play_clock WHERE account_id = ?", {accountId});
    out.reset();
    if (!result.ok) return false;
    if (result.empty()) return true;
    const SqlRow& row = result.rows[0];
    out = PlayClock{row.integer(0), row.integer(1), row.integer(2)};
    return true;
}

bool PlayClockStore::save(SqlConnection& db, int64_t accountId, const PlayClock& clock) {
    return db
        .run("INSERT INTO play_clock (account_id, last_win_at, window_start, window_gold) VALUES (?, ?, ?, ?)"
             " ON CONFLICT (account_id) DO UPDATE SET last_win_at = excluded.last_win_at,"
             " window_start = excluded.window_start, window_gold = excluded.window_gold",
             {accountId, clock.lastWinAt, clock.windowStart, clock.windowGold})
        .ok;
}

} // namespace skyrift::server
