// CampaignPlot: see the header.
#include "tools/CampaignPlot.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "engine/base/Log.h"

// Runs the plot script in a child process and waits for it, so the picture is complete when true
// is returned. A failed start, a death by signal and a non-zero exit status each end in false.
extern char** environ;

namespace kt_game_skyrift::tools {

bool CampaignPlot::draw(const std::string& csvPath, const std::string& pngPath) {
    std::string python = SKYRIFT_PLOT_PYTHON, script = SKYRIFT_PLOT_SCRIPT, csv = csvPath, png = pngPath;
    // posix_spawn wants writable char pointers and a closing null, hence the local string copies,
    // which must outlive the call.
    std::vector<char*> argv{python.data(), script.data(), csv.data(), png.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, python.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        e2d::logTagged("tools", "campaign: cannot run %s to draw the plot", python.c_str());
        return false;
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        e2d::logTagged("tools", "campaign: the plot script failed; no %s", pngPath.c_str());
        return false;
    }
    return true;
}

} // namespace kt_game_skyrift::tools
