// The server-side clock of an account's play: when its last win was accepted,
// and the gold its wins earned in the current hour window. Kept in the
// database, beside the account whose row lock guards it, so that every server
// process on one database judges a claim against the same times.
// Depends on: SqlConnection.
#pragma once

#include <cstdint>
#include <optional>

#include "server/store/SqlConnection.h"

namespace skyrift::server {

struct PlayClock {
    // Server time of the last accepted win.
    int64_t lastWinAt = 0;
    // Start of the hour window and the score gold paid inside it.
    int64_t windowStart = 0;
    int64_t windowGold = 0;
};

class PlayClockStore {
public:
    // False when the read failed; else `out` is the clock, nullopt for an
    // account that never had a win accepted.
    [[nodiscard]] static bool load(SqlConnection& db, int64_t accountId, std::optional<PlayClock>& out);
    static bool save(SqlConnection& db, int64_t accountId, const PlayClock& clock);
};

} // namespace skyrift::server
