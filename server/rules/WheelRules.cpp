// The wheel of fortune: free spins at most once per interval, the prize drawn by the server with
// the prizes' weights from the secure random generator.
#include "server/rules/WheelRules.h"

#include "server/crypto/Digest.h"

namespace skyrift::server {

int WheelRules::prizeForTicket(const std::vector<WheelPrize>& prizes, uint32_t ticket) {
    uint32_t passed = 0;
    for (size_t i = 0; i < prizes.size(); ++i) {
        // With weights 250, 200 and 150, tickets 0 to 249 select prize 1, 250 to 449 prize 2 and
        // 450 to 599 prize 3.
        passed += static_cast<uint32_t>(prizes[i].weight);
        if (ticket < passed) return static_cast<int>(i + 1);
    }
    return 0;
}

int WheelRules::drawPrize(const std::vector<WheelPrize>& prizes) {
    uint32_t total = 0;
    for (const WheelPrize& prize : prizes)
        total += static_cast<uint32_t>(prize.weight);
    return total == 0 ? 0 : prizeForTicket(prizes, Digest::randomBelow(total));
}

} // namespace skyrift::server
