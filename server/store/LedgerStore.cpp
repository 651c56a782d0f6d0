// Gold changes and their ledger.
#include "server/store/LedgerStore.h"

namespace skyrift::server {

// The test for enough gold and the change are one statement, so two spends running side by side
// cannot both pass on the same old balance. With 30 gold, a delta of -50 fails `gold + ? >= 0` and
// the row stays untouched.
bool LedgerStore::changeGold(SqlConnection& db, int64_t accountId, int64_t delta, const std::string& reason,
                             int64_t now, int64_t& balance) {
    SqlResult updated =
        db.run("UPDATE accounts SET gold = gold + ? WHERE id = ? AND gold + ? >= 0 RETURNING gold",
               {delta, accountId, delta});
    // RETURNING yields no row when the WHERE matched none, so an unknown account and a refused
    // spend both end here.
    if (!updated.ok || updated.empty()) return false;
    balance = updated.rows[0].integer(0);
    // The row shares the caller's transaction with the update; a false from here has to end in a
    // rollback, or gold would move without its ledger row.
    return db
        .run("INSERT INTO ledger (account_id, reason, delta, balance, at) VALUES (?, ?, ?, ?, ?)",
             {accountId, reason, delta, balance, now})
        .ok;
}

int64_t LedgerStore::sum(SqlConnection& db, int64_t accountId) {
    SqlResult total = db.run("SELECT COALESCE(SUM(delta), 0) FROM ledger WHERE account_id = ?", {accountId});
    return total.ok && !total.empty() ? total.rows[0].integer(0) : 0;
}

LedgerReport LedgerStore::check(SqlConnection& db) {
    LedgerReport report;
    SqlResult counts = db.run("SELECT (SELECT COUNT(*) FROM accounts), (SELECT COUNT(*) FROM ledger),"
                              " (SELECT COUNT(*) FROM accounts WHERE gold < 0)",
                              {});
    if (counts.ok && !counts.empty()) {
        report.accounts = counts.rows[0].integer(0);
        report.rows = counts.rows[0].integer(1);
        report.negativeAccounts = counts.rows[0].integer(2);
    }
    // An account without ledger rows sums to 0 and so must hold 0 gold.
    SqlResult mismatched =
        db.run("SELECT COUNT(*) FROM accounts a WHERE a.gold <>"
               " (SELECT COALESCE(SUM(l.delta), 0) FROM ledger l WHERE l.account_id = a.id)",
               {});
    if (mismatched.ok && !mismatched.empty()) report.mismatchedAccounts = mismatched.rows[0].integer(0);
    // Each row's balance must follow from the one before it in the same account.
    SqlResult broken =
        db.run("SELECT COUNT(*) FROM ledger l WHERE l.balance <> l.delta + COALESCE((SELECT p.balance"
               " FROM ledger p WHERE p.account_id = l.account_id AND p.id < l.id"
               " ORDER BY p.id DESC LIMIT 1), 0)",
               {});
    // Balances 100 and 70 for deltas 100 and -30 pass; 75 in place of 70 is a broken row, since
    // -30 + 100 is 70. An account's first row is measured against 0.
    if (broken.ok && !broken.empty()) report.brokenRows = broken.rows[0].integer(0);
    return report;
}

} // namespace skyrift::server
