// CampaignReport: the campaign's attempts as text: one line per attempt for
// the terminal, a summary, and the same attempts as CSV for the plot and for
// spreadsheets.
#pragma once

#include <string>
#include <vector>

#include "tools/Campaign.h"

namespace kt_game_skyrift::tools {

class CampaignReport {
public:
    CampaignReport() = delete;

    static std::string line(const Campaign::Attempt& attempt);
    static std::string summary(const Campaign::Summary& summary);

    static std::string csvHeader();
    static std::string csvRow(const Campaign::Attempt& attempt);
    // False (with a tagged log line) when the file cannot be written.
    [[nodiscard]] static bool writeCsv(const std::string& path,
                                       const std::vector<Campaign::Attempt>& attempts);
};

} // namespace kt_game_skyrift::tools
