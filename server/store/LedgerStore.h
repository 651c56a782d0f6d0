// Gold changes and their ledger. A change is one conditional update (the gold
// can never go below zero, whatever runs beside it) and one ledger row with
// the reason, the delta and the balance after, in the caller's transaction.
#pragma once

#include <cstdint>
#include <string>

#include "server/store/SqlConnection.h"

namespace skyrift::server {

struct LedgerReport {
    int64_t accounts = 0;
    int64_t rows = 0;
    // Accounts whose gold differs from their ledger's sum.
    int64_t mismatchedAccounts = 0;
    // Ledger rows whose balance is not the previous balance plus the delta.
    int64_t brokenRows = 0;
    int64_t negativeAccounts = 0;

    bool consistent() const { return mismatchedAccounts == 0 && brokenRows == 0 && negativeAccounts == 0; }
};

class LedgerStore {
public:
    // Adds `delta` (negative to spend) to the account's gold and writes the
    // ledger row. False, changing nothing, when the gold would go below zero
    // or the database fails; `balance` is the gold after the change.
    [[nodiscard]] static bool changeGold(SqlConnection& db, int64_t accountId, int64_t delta,
                                         const std::string& reason, int64_t now, int64_t& balance);
    // The ledger's sum for one account.
    static int64_t sum(SqlConnection& db, int64_t accountId);
    // Checks every account against its ledger.
    static LedgerReport check(SqlConnection& db);
};

} // namespace skyrift::server
