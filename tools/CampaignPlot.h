// CampaignPlot: draws a campaign CSV as a PNG by running the plot script
// beside the tools (campaign_plot.py, on the python3 the content generator
// uses). The script and the files are passed as arguments, never through a
// shell.
#pragma once

#include <string>

namespace kt_game_skyrift::tools {

class CampaignPlot {
public:
    CampaignPlot() = delete;

    // False (with a tagged log line) when the script cannot be run or fails.
    [[nodiscard]] static bool draw(const std::string& csvPath, const std::string& pngPath);
};

} // namespace kt_game_skyrift::tools
