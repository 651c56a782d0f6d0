// AcknowledgedCalls: each player's acknowledged gold-moving calls against its
// account's ledger rows.
// Depends on: the server's store (Database).
#include "tools/load/AcknowledgedCalls.h"

#include <cstdio>
#include <map>

#include "server/store/Database.h"

namespace skyrift::load {

namespace {

// The kind of call a ledger row came from, as LoadPlayer counts them ("" for the others).
std::string kindOf(const std::string& reason) {
    for (const char* kind : {"buy", "upgrade"})
        if (reason.rfind(std::string(kind) + " ", 0) == 0) return kind;
    return reason == "daily gift" || reason == "wheel" ? reason : "";
}

} // namespace

bool AcknowledgedCalls::kept(const std::vector<PlayerTally>& players, const std::string& databaseUrl) {
    auto db = server::Database::open(databaseUrl, 1);
    if (!db) {
        std::printf("  acknowledged calls: the database cannot be opened\n");
        return false;
    }
    long long acknowledged = 0, unanswered = 0, lost = 0, madeUp = 0;
    for (const PlayerTally& player : players) {
        std::map<std::string, int64_t> rows;
        db->read([&](server::SqlConnection& c) {
            server::SqlResult found = c.run("SELECT l.reason FROM ledger l JOIN accounts a ON a.id = l.account_id"
                                            " WHERE a.platform = 'google' AND a.player = ?",
                                            {player.player});
            for (const server::SqlRow& row : found.rows)
                ++rows[kindOf(row.text(0))];
        });
        for (const char* kind : {"buy", "upgrade", "daily gift", "wheel"}) {
            const int64_t done = player.acknowledged.count(kind) ? player.acknowledged.at(kind) : 0;
            const int64_t unsure = player.unanswered.count(kind) ? player.unanswered.at(kind) : 0;
            acknowledged += done;
            unanswered += unsure;
            if (rows[kind] < done) lost += done - rows[kind];
            if (rows[kind] > done + unsure) madeUp += rows[kind] - done - unsure;
        }
    }
    std::printf("  acknowledged calls: %lld that move gold, %lld unanswered; %lld acknowledged but not in the"
                " ledger, %lld in the ledger never sent\n",
                acknowledged, unanswered, lost, madeUp);
    return lost == 0 && madeUp == 0;
}

} // namespace skyrift::load
