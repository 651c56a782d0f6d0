// CampaignReport: the campaign's attempts as text: one line per attempt for
// the terminal, a summary, and the same attempts as CSV for the plot and for
// spreadsheets.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/Campaign.h"

namespace kt_game_skyrift::tools {

class CampaignReport {
public:
    CampaignReport() = delete;

    static std::string line(const Campaign::Attempt& attempt);
    static std::string summary(const Campaign::Summary& summary);

    // A level's difficulty for the pilot that flew it: the peak of live enemy
    // bullets, weighed up by the hits the pilot took: each hit a minute adds
    // 1/HITS_PER_MINUTE_DOUBLING, so a level that hits the pilot once a second
    // counts as twice as dense. The count alone says how much there is to dodge,
    // the hits how hard it was to dodge (speed, aim, gaps); neither alone climbs
    // with what a player feels.
    static constexpr double HITS_PER_MINUTE_DOUBLING = 60;
    static int difficulty(const LevelRun::Outcome& outcome);

    // The difficulty curve: per galaxy, the difficulty of each level's first
    // attempt, in level order, with the levels that fall below the
    // highest figure before them in the galaxy (dips; one planned breather a
    // galaxy is the design) and whether each galaxy's last level is the hardest
    // of the campaign so far. One line per galaxy, then a verdict line.
    struct Curve {
        std::map<int, std::vector<int>> figures; // galaxy -> figure per level, in level order
        std::map<int, std::vector<int>> dips;    // galaxy -> levels (from 1) below an earlier one
        std::map<int, bool> finaleHardest;       // galaxy -> its last level beats every earlier one
    };
    static Curve curve(const std::vector<Campaign::Attempt>& attempts);
    static std::string curveText(const Curve& curve);

    static std::string csvHeader();
    static std::string csvRow(const Campaign::Attempt& attempt);
    // False (with a tagged log line) when the file cannot be written.
    [[nodiscard]] static bool writeCsv(const std::string& path,
                                       const std::vector<Campaign::Attempt>& attempts);
};

} // namespace kt_game_skyrift::tools
