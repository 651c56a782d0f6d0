/*
 * Dumps eight tables into one string, the text of a query followed by its rows, so that two dumps
 * can be compared with plain string equality.
 */
#include "server/DatabaseSnapshot.h"

#include "server/store/Database.h"

namespace skyrift::test {

std::string databaseSnapshot(const std::string& databaseUrl) {
    auto db = server::Database::open(databaseUrl, 1);
    if (!db) return "";
    std::string text;
    // The ORDER BY clauses matter: without them a database may return unchanged rows in another
    // order and equal contents would compare unequal.
    const char* queries[] = {
        "SELECT * FROM accounts ORDER BY id",
        "SELECT * FROM items ORDER BY account_id, item_type, item_id",
        "SELECT * FROM galaxy_levels ORDER BY account_id, galaxy_id",
        "SELECT * FROM scores ORDER BY account_id, score_id",
        "SELECT * FROM ledger ORDER BY id",
        "SELECT token_hash, account_id FROM sessions ORDER BY token_hash",
        "SELECT * FROM news ORDER BY id",
        "SELECT * FROM play_clock ORDER BY account_id",
    };
    for (const char* sql : queries) {
        text += std::string(sql) + "\n";
        for (const server::SqlRow& row : db->run(sql).rows) {
            // A row holding 1, null and 5 becomes 1|NULL|5| here.
            for (const auto& cell : row.cells)
                text += (cell ? *cell : "NULL") + "|";
            text += "\n";
        }
    }
    return text;
}

} // namespace skyrift::test
