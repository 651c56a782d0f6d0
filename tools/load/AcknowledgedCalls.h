// Whether every call the server acknowledged is in the database after a load
// run (a process killed or drained mid-run included): each acknowledged call
// that moves gold must have added its ledger row, and no account may have
// gained more rows of a kind than its player sent such calls. Calls that got
// no answer may have run or not; they widen the range, never hide a loss.
// Depends on: the server's store (Database).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/load/LoadPlayer.h"

namespace skyrift::load {

class AcknowledgedCalls {
public:
    // Ledger rows by player, then by kind of call ("buy", "upgrade", "daily gift", "wheel").
    using Rows = std::map<std::string, std::map<std::string, int64_t>>;

    // The players' rows now; taken before the run, since a player's account may already exist.
    [[nodiscard]] static Rows rowsOf(const std::vector<std::string>& players, const std::string& databaseUrl);
    // Prints one line with the counts; false when a call was lost or made up,
    // or the database cannot be read.
    [[nodiscard]] static bool kept(const std::vector<PlayerTally>& players, const Rows& before,
                                   const std::string& databaseUrl);
};

} // namespace skyrift::load
