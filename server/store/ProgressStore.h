// What an account owns and has cleared: items with their levels (in purchase
// order), the highest cleared level per galaxy, and the best time and stars
// per level (score id = galaxy x 100 + level).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "server/store/SqlConnection.h"

namespace skyrift::server {

struct OwnedItem {
    int itemType = 0;
    int itemId = 0;
    int level = 1;
};

struct StoredScore {
    int bestTime = 0;
    int stars = 0;
};

class ProgressStore {
public:
    static std::vector<OwnedItem> items(SqlConnection& db, int64_t accountId);
    // The owned item's level; 0 when the account does not own it.
    static int itemLevel(SqlConnection& db, int64_t accountId, int itemType, int itemId);
    static bool addItem(SqlConnection& db, int64_t accountId, int itemType, int itemId, int level);
    static bool setItemLevel(SqlConnection& db, int64_t accountId, int itemType, int itemId, int level);

    static std::map<int, int> galaxyLevels(SqlConnection& db, int64_t accountId);
    static bool setGalaxyLevel(SqlConnection& db, int64_t accountId, int galaxyId, int level);

    static std::map<int, StoredScore> scores(SqlConnection& db, int64_t accountId);
    // One level's score; nullopt when the level was never cleared (or the read failed).
    static std::optional<StoredScore> score(SqlConnection& db, int64_t accountId, int scoreId);
    static bool setScore(SqlConnection& db, int64_t accountId, int scoreId, const StoredScore& score);

    // Removes every item, galaxy level and score of the account (the guest
    // upload replaces them).
    static bool clear(SqlConnection& db, int64_t accountId);
};

} // namespace skyrift::server
