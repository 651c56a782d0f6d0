// CampaignReport: see the header.
#include "tools/CampaignReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/base/Log.h"

namespace kt_game_skyrift::tools {

namespace {

// The values go through C varargs: each must match its conversion in the pattern, and text must be
// passed as a const char*. The result is cut at 511 characters, so callers append lists of open
// length, such as the purchases, outside this call.
std::string format(const char* pattern, auto... values) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

// An unfinished run is reported as such whatever its won flag says.
const char* verdict(const LevelRun::Outcome& o) {
    return !o.finished ? "UNFINISHED" : (o.won ? "WIN" : "LOSS");
}

// The CSV has three star columns in each row; a star time the level does not have is written as 0.
int starTime(const Campaign::Attempt& a, size_t i) {
    return i < a.timeStar.size() ? a.timeStar[i] : 0;
}

// 3 hits in 40 seconds give 4.5 a minute. A run of no seconds gives 0 instead of dividing by zero.
double hitsPerMinute(const LevelRun::Outcome& o) {
    return o.seconds > 0 ? o.hitsTaken * 60.0 / o.seconds : 0.0;
}

std::string joined(const std::vector<std::string>& steps) {
    std::string text;
    for (const std::string& step : steps)
        text += (text.empty() ? "" : "; ") + step;
    return text;
}

} // namespace

// A peak of 80 bullets with 30 hits a minute gives 80 * (1 + 30 / 60) = 120; without hits the
// figure is the peak itself.
int CampaignReport::difficulty(const LevelRun::Outcome& o) {
    return static_cast<int>(std::lround(o.peakBullets * (1.0 + hitsPerMinute(o) / HITS_PER_MINUTE_DOUBLING)));
}

std::string CampaignReport::line(const Campaign::Attempt& a) {
    const LevelRun::Outcome& o = a.outcome;
    // The element and ring shares are multiplied by 100 to print as percentages; csvRow writes the
    // same values unscaled.
    std::string text =
        format("%d-%-2d #%d %-10s %3d s  %d stars  gold %3d+%-3d  hits %2d (%4.1f/min)  peak %3d (%2.0f %% fire "
               "#%d, ring %2.0f %%)  difficulty %3d  craft %d lv%d  bullet %d lv%d  gold now %d",
               a.galaxyId, a.level, a.attempt, verdict(o), o.seconds, o.stars, o.gold, o.bonus, o.hitsTaken,
               hitsPerMinute(o), o.peakBullets, 100 * o.busiest.element, o.busiest.elementFire, 100 * o.busiest.ring,
               difficulty(o), a.craftId, a.craftLevel, a.bulletId, a.bulletLevel, a.goldAfter);
    if (!a.bought.empty()) text += "  (" + joined(a.bought) + ")";
    return text;
}

std::string CampaignReport::summary(const Campaign::Summary& s) {
    // Without a win both win times are still 0, and the text reads "wins 0-0 s".
    return format("campaign %s: %d of %d levels won in %d attempts (at most %d on one level), "
                  "%d s of play, wins %d-%d s, %d levels with 3 stars, gold earned %d, gold left %d",
                  s.completed ? "finished" : "NOT finished", s.levelsWon, s.levelsPlayed, s.attempts,
                  s.mostAttempts, s.playSeconds, s.shortestWin, s.longestWin, s.threeStarLevels, s.goldEarned,
                  s.finalGold);
}

CampaignReport::Curve CampaignReport::curve(const std::vector<Campaign::Attempt>& attempts) {
    Curve c;
    for (const Campaign::Attempt& a : attempts) {
        // This creates the galaxy's entry even if no figure is added to it, which is why curve()
        // has to cope with empty lists below.
        std::vector<int>& figures = c.figures[a.galaxyId];
        // Keeps figures[i] the figure of level i + 1. Repeated attempts are ignored, and after a
        // gap nothing more is added: first attempts at levels 1, 2 and 4 give two figures.
        if (a.attempt == 1 && static_cast<int>(figures.size()) == a.level - 1)
            figures.push_back(difficulty(a.outcome));
    }
    // Carried from galaxy to galaxy; the map hands them over in ascending id, so "so far" means
    // all galaxies with a lower id.
    int hardestSoFar = 0;
    for (const auto& [galaxy, figures] : c.figures) {
        int highest = 0;
        for (size_t i = 0; i < figures.size(); ++i) {
            // Compared with the highest figure before it, not with its neighbour: in 10, 14, 12,
            // 13, 20 both levels 3 and 4 are dips. An equal figure is not a dip.
            if (i > 0 && figures[i] < highest) c.dips[galaxy].push_back(static_cast<int>(i) + 1);
            highest = std::max(highest, figures[i]);
        }
        // The last level must be strictly above all earlier galaxies but may tie within its own:
        // after a peak of 20, the figures 15, 22, 22 pass and 15, 20 do not. The empty check
        // guards back() and the dereferenced max_element. An entry is written for each galaxy,
        // which curveText relies on.
        c.finaleHardest[galaxy] = !figures.empty() && figures.back() > hardestSoFar &&
                                  figures.back() == *std::max_element(figures.begin(), figures.end());
        // Raised only after the finale has been judged, or the finale would be compared with
        // itself and never be higher.
        hardestSoFar = std::max(hardestSoFar, highest);
    }
    return c;
}

std::string CampaignReport::curveText(const Curve& c) {
    std::string text;
    bool climbs = true;
    for (const auto& [galaxy, figures] : c.figures) {
        text += format("curve galaxy %d (difficulty: peak live bullets x (1 + hits a minute / %.0f), first attempts):",
                       galaxy, HITS_PER_MINUTE_DOUBLING);
        for (int f : figures)
            text += format(" %d", f);
        // Only galaxies with a dip have an entry here, so a missing one means zero dips. When
        // dipCount is above 0 the iterator is valid for the loop below.
        const auto dips = c.dips.find(galaxy);
        const size_t dipCount = dips == c.dips.end() ? 0 : dips->second.size();
        text += format("  dips %zu", dipCount);
        if (dipCount > 0) {
            text += " (";
            for (size_t i = 0; i < dips->second.size(); ++i)
                text += format("%s%d-%d", i ? ", " : "", galaxy, dips->second[i]);
            text += ")";
        }
        // at() throws if the galaxy is missing, so a Curve built by hand needs a finaleHardest
        // entry for each galaxy in figures.
        const bool hardest = c.finaleHardest.at(galaxy);
        text += hardest ? ", last level the hardest so far\n" : ", last level NOT the hardest so far\n";
        // One galaxy with two dips or a weaker finale settles the verdict for the whole campaign.
        climbs = climbs && dipCount <= 1 && hardest;
    }
    text += climbs ? "curve climbs: at most one breather a galaxy, each finale the hardest so far"
                   : "curve does NOT climb as designed";
    return text;
}

std::string CampaignReport::csvHeader() {
    // The column order must match csvRow: 25 formatted fields, then the purchases. A column added
    // here needs its value there at the same place.
    return "galaxy,level,attempt,outcome,seconds,stars,gold,bonus,hits,peak_bullets,craft,craft_level,"
           "bullet,bullet_level,star1,star2,star3,gold_after,hits_per_minute,largest_element_share,largest_element,largest_ring_share,largest_ring,peak_pressure,difficulty,bought";
}

std::string CampaignReport::csvRow(const Campaign::Attempt& a) {
    const LevelRun::Outcome& o = a.outcome;
    // The purchases are joined with "; " and hold no commas or quotes.
    return format("%d,%d,%d,%s,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%.2f,%.3f,%d,%.3f,%d,%.1f,%d,", a.galaxyId, a.level,
                  a.attempt, verdict(o), o.seconds, o.stars, o.gold, o.bonus, o.hitsTaken, o.peakBullets, a.craftId,
                  a.craftLevel, a.bulletId, a.bulletLevel, starTime(a, 0), starTime(a, 1), starTime(a, 2),
                  a.goldAfter, hitsPerMinute(o), o.busiest.element, o.busiest.elementFire, o.busiest.ring,
                  o.busiest.ringFire, o.peakPressure, difficulty(o)) +
           joined(a.bought);
}

bool CampaignReport::writeCsv(const std::string& path, const std::vector<Campaign::Attempt>& attempts) {
    std::ofstream out(path, std::ios::trunc);
    out << csvHeader() << '\n';
    for (const Campaign::Attempt& a : attempts)
        out << csvRow(a) << '\n';
    out.close();
    // One check covers everything: a failed open or write leaves the stream in a failed state, and
    // testing after close() also catches an error in flushing the buffer. With no attempts the
    // file holds just the header.
    if (!out) {
        e2d::logTagged("tools", "campaign: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

} // namespace kt_game_skyrift::tools
