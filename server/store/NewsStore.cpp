// The news the operators add and the clients read.
#include "server/store/NewsStore.h"

#include <algorithm>

namespace skyrift::server {

int64_t NewsStore::add(SqlConnection& db, const std::string& message, int64_t time) {
    SqlResult added = db.run("INSERT INTO news (message, time) VALUES (?, ?) RETURNING id", {message, time});
    return added.ok && !added.empty() ? added.rows[0].integer(0) : 0;
}

// Sorting by falling id makes the LIMIT keep the newest items, and the reversal then restores
// reading order: of ids 1 to 25 the query gives 25 down to 6, and the caller gets 6 up to 25.
std::vector<NewsItem> NewsStore::latest(SqlConnection& db) {
    std::vector<NewsItem> out;
    SqlResult rows =
        db.run("SELECT id, message, time FROM news ORDER BY id DESC LIMIT ?", {int64_t{LATEST_COUNT}});
    for (const SqlRow& row : rows.rows)
        out.push_back({row.integer(0), row.text(1), row.integer(2)});
    std::reverse(out.begin(), out.end());
    return out;
}

} // namespace skyrift::server
