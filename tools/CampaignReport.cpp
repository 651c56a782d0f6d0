// CampaignReport: see the header.
#include "tools/CampaignReport.h"

#include <cstdio>
#include <fstream>

#include "engine/base/Log.h"

namespace kt_game_skyrift::tools {

namespace {

// Turns attempts and summaries into single lines of text, for reading and as CSV. Both forms take
// their numbers through one printf-style helper with a fixed buffer, which cuts text beyond 511
// characters. The list of purchases has no fixed length, so it is appended outside that helper.
// Writing a CSV puts the header first and then one row per attempt, in the order given.
std::string format(const char* pattern, auto... values) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

// Finished is tested first, so a run stopped by the frame limit is not reported as a loss.
const char* verdict(const LevelRun::Outcome& o) {
    return !o.finished ? "UNFINISHED" : (o.won ? "WIN" : "LOSS");
}

// A missing star time becomes 0, so a row keeps its column count when the level's data could not
// be read.
int starTime(const Campaign::Attempt& a, size_t i) {
    return i < a.timeStar.size() ? a.timeStar[i] : 0;
}

// The separator goes in front of a step once there is text: two steps give "buy craft 2; upgrade
// craft 2 to 2", and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& steps) {
    std::string text;
    for (const std::string& step : steps)
        text += (text.empty() ? "" : "; ") + step;
    return text;
}

} // namespace

std::string CampaignReport::line(const Campaign::Attempt& a) {
    const LevelRun::Outcome& o = a.outcome;
    std::string text =
        format("%d-%-2d #%d %-10s %3d s  %d stars  gold %3d+%-3d  hits %2d  peak %3d  "
               "craft %d lv%d  bullet %d lv%d  gold now %d",
               a.galaxyId, a.level, a.attempt, verdict(o), o.seconds, o.stars, o.gold, o.bonus, o.hitsTaken,
               o.peakBullets, a.craftId, a.craftLevel, a.bulletId, a.bulletLevel, a.goldAfter);
    if (!a.bought.empty()) text += "  (" + joined(a.bought) + ")";
    return text;
}

std::string CampaignReport::summary(const Campaign::Summary& s) {
    return format("campaign %s: %d of %d levels won in %d attempts (at most %d on one level), "
                  "%d s of play, wins %d-%d s, %d levels with 3 stars, gold earned %d, gold left %d",
                  s.completed ? "finished" : "NOT finished", s.levelsWon, s.levelsPlayed, s.attempts,
                  s.mostAttempts, s.playSeconds, s.shortestWin, s.longestWin, s.threeStarLevels, s.goldEarned,
                  s.finalGold);
}

// The 19 names must stay in the order of the values in csvRow, which ends its 18 formatted fields
// with a comma for the purchases to follow.
std::string CampaignReport::csvHeader() {
    return "galaxy,level,attempt,outcome,seconds,stars,gold,bonus,hits,peak_bullets,craft,craft_level,"
           "bullet,bullet_level,star1,star2,star3,gold_after,bought";
}

std::string CampaignReport::csvRow(const Campaign::Attempt& a) {
    const LevelRun::Outcome& o = a.outcome;
    // The purchases are joined with "; " and hold no commas or quotes.
    return format("%d,%d,%d,%s,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,", a.galaxyId, a.level, a.attempt,
                  verdict(o), o.seconds, o.stars, o.gold, o.bonus, o.hitsTaken, o.peakBullets, a.craftId,
                  a.craftLevel, a.bulletId, a.bulletLevel, starTime(a, 0), starTime(a, 1), starTime(a, 2),
                  a.goldAfter) +
           joined(a.bought);
}

bool CampaignReport::writeCsv(const std::string& path, const std::vector<Campaign::Attempt>& attempts) {
    std::ofstream out(path, std::ios::trunc);
    out << csvHeader() << '\n';
    for (const Campaign::Attempt& a : attempts)
        out << csvRow(a) << '\n';
    out.close();
    // Stream errors stick, and close flushes what is still buffered, so this one test covers a
    // failed open, write or flush.
    if (!out) {
        e2d::logTagged("tools", "campaign: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

} // namespace kt_game_skyrift::tools
