// The wheel of fortune: free spins at most once per interval, the prize drawn
// by the server with the prizes' weights from the secure random generator.
#pragma once

#include <cstdint>
#include <vector>

#include "server/rules/RewardTable.h"

namespace skyrift::server {

class WheelRules {
public:
    static bool canSpin(int64_t nextTime, int64_t now) { return now >= nextTime; }
    // The prize id (1-based position in the table); 0 for an empty table.
    static int drawPrize(const std::vector<WheelPrize>& prizes);
    // The prize id a draw of `ticket` in [0, total weight) selects.
    static int prizeForTicket(const std::vector<WheelPrize>& prizes, uint32_t ticket);
};

} // namespace skyrift::server
