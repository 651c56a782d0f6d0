// The progress a guest made on a device, as the sync call uploads it, and its
// checks against the catalogues. The client takes the guest's progress as the
// account's once the upload is accepted, and so does the server.
//
// Field formats (all decimal):
//   galaxyLevels  "1:10,2:4"                galaxy ':' highest cleared level, ',' between
//   scores        "1-35,40,52-3,2,1:2-60-2"  per galaxy: id '-' best times '-' stars, ':' between
//   craftLevels   "1-3,4-1"                 owned id '-' level, ',' between (also bulletLevel)
#pragma once

#include <map>
#include <string>
#include <vector>

#include "server/rules/GameContent.h"

namespace skyrift::server {

struct LevelScore {
    int bestTime = 0;
    int stars = 0;
};

struct GuestProgress {
    static constexpr long long MAX_GOLD = 1000000000;

    bool firstLogin = false;
    long long gold = 0;
    int craftId = 0;
    int bulletId = 0;
    int galaxyId = 1;
    std::map<int, int> galaxyLevels;
    // Score id = galaxy x 100 + level.
    std::map<int, LevelScore> scores;
    // Owned items in purchase order: (id, level).
    std::vector<std::pair<int, int>> crafts;
    std::vector<std::pair<int, int>> bullets;

    // Reads the upload's fields; empty text with `out` filled, else the reason it was refused.
    static std::string parse(const std::map<std::string, std::string>& fields, const GameContent& content,
                             GuestProgress& out);
};

} // namespace skyrift::server
