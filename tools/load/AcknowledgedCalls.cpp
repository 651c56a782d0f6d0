// AcknowledgedCalls: each player's acknowledged gold-moving calls against the
// ledger rows its account gained.
// Depends on: the server's store (Database).
#include "tools/load/AcknowledgedCalls.h"

#include <cstdio>

#include "server/store/Database.h"

namespace skyrift::load {

namespace {

const char* const KINDS[] = {"buy", "upgrade", "daily gift", "wheel"};

// The kind of call a ledger row came from, as LoadPlayer counts them ("" for the others).
std::string kindOf(const std::string& reason) {
    for (const char* kind : {"buy", "upgrade"})
        if (reason.rfind(std::string(kind) + " ", 0) == 0) return kind;
    return reason == "daily gift" || reason == "wheel" ? reason : "";
}

int64_t countOf(const std::map<std::string, int64_t>& counts, const std::string& kind) {
    auto it = counts.find(kind);
    return it == counts.end() ? 0 : it->second;
}

} // namespace

AcknowledgedCalls::Rows AcknowledgedCalls::rowsOf(const std::vector<std::string>& players,
                                                  const std::string& databaseUrl) {
    Rows rows;
    auto db = server::Database::open(databaseUrl, 1);
    if (!db) return rows;
    db->read([&](server::SqlConnection& c) {
        for (const std::string& player : players) {
            server::SqlResult found = c.run("SELECT l.reason FROM ledger l JOIN accounts a ON a.id = l.account_id"
                                            " WHERE a.platform = 'google' AND a.player = ?",
                                            {player});
            std::map<std::string, int64_t>& mine = rows[player];
            for (const server::SqlRow& row : found.rows)
                ++mine[kindOf(row.text(0))];
        }
    });
    return rows;
}

bool AcknowledgedCalls::kept(const std::vector<PlayerTally>& players, const Rows& before,
                             const std::string& databaseUrl) {
    std::vector<std::string> names;
    for (const PlayerTally& player : players)
        names.push_back(player.player);
    const Rows after = rowsOf(names, databaseUrl);
    if (after.size() != names.size()) {
        std::printf("  acknowledged calls: the database cannot be read\n");
        return false;
    }
    static const std::map<std::string, int64_t> none;
    long long acknowledged = 0, unanswered = 0, lost = 0, madeUp = 0;
    for (const PlayerTally& player : players) {
        auto earlier = before.find(player.player);
        for (const char* kind : KINDS) {
            const int64_t added = countOf(after.at(player.player), kind) -
                                  countOf(earlier == before.end() ? none : earlier->second, kind);
            const int64_t done = countOf(player.acknowledged, kind), unsure = countOf(player.unanswered, kind);
            acknowledged += done;
            unanswered += unsure;
            if (added < done) lost += done - added;
            if (added > done + unsure) madeUp += added - done - unsure;
        }
    }
    std::printf("  acknowledged calls: %lld that move gold, %lld unanswered; %lld acknowledged but not in the"
                " ledger, %lld in the ledger never sent\n",
                acknowledged, unanswered, lost, madeUp);
    return lost == 0 && madeUp == 0;
}

} // namespace skyrift::load
