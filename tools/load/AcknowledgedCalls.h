// Whether every call the server acknowledged is in the database after a load
// run (a process killed or drained mid-run included): each acknowledged call
// that moves gold must have its ledger row, and no account may hold more
// rows of a kind than its player sent such calls. Calls that got no answer
// may have run or not; they widen the range, never hide a loss.
// Depends on: the server's store (Database).
#pragma once

#include <string>
#include <vector>

#include "tools/load/LoadPlayer.h"

namespace skyrift::load {

class AcknowledgedCalls {
public:
    // Prints one line with the counts; false when a call was lost or made up,
    // or the database cannot be read.
    [[nodiscard]] static bool kept(const std::vector<PlayerTally>& players, const std::string& databaseUrl);
};

} // namespace skyrift::load
