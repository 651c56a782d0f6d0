// The campaign's CSV: every row has the header's columns, in the header's
// order, whatever the attempt bought, and the file is written whole or the
// failure is reported; the difficulty curve finds the dips and the finales.
#include "tools/CampaignReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace kt_game_skyrift::tools {
namespace {

// Checks the text and file of the campaign's CSV, the difficulty of one attempt and the curve
// drawn from many. The CSV tests take their input from lostSecondAttempt and split lines with
// columns, which adds the empty last cell that getline drops after a trailing comma; without it a
// row with nothing bought would seem one column short of the header. The curve tests build
// attempts from small tables and compare results keyed by galaxy id. The two meet in the figures:
// the curve holds a level's difficulty, not its bare bullet count.
std::vector<std::string> columns(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string cell;
    while (std::getline(in, cell, ','))
        out.push_back(cell);
    if (!line.empty() && line.back() == ',') out.emplace_back();
    return out;
}

// The outcome is finished but never marked as won, which is what makes the row read LOSS. The
// caller chooses only the purchases, so every other column stays the same between rows.
Campaign::Attempt lostSecondAttempt(std::vector<std::string> bought) {
    Campaign::Attempt a;
    a.galaxyId = 2;
    a.level = 7;
    a.attempt = 2;
    a.outcome.finished = true;
    a.outcome.seconds = 64;
    a.outcome.hitsTaken = 28;
    a.outcome.peakBullets = 140;
    a.craftId = 2;
    a.craftLevel = 3;
    a.bulletId = 3;
    a.bulletLevel = 1;
    a.timeStar = {150, 110, 90};
    a.goldAfter = 35;
    a.bought = std::move(bought);
    return a;
}

TEST(CampaignReportCsv, RowsMatchTheHeader) {
    const std::vector<std::string> header = columns(CampaignReport::csvHeader());
    // The last case has two purchases and must still fill the same number of columns, so whatever
    // joins them in the cell cannot be a comma.
    for (const auto& bought : {std::vector<std::string>{}, std::vector<std::string>{"buy craft 3"},
                               std::vector<std::string>{"upgrade bullet 3 to 2", "upgrade craft 2 to 4"}}) {
        const std::vector<std::string> row = columns(CampaignReport::csvRow(lostSecondAttempt(bought)));
        ASSERT_EQ(row.size(), header.size()) << CampaignReport::csvRow(lostSecondAttempt(bought));
        // Finds a cell by its header name, so the test does not depend on column positions. The
        // name must exist in the header, since a failed search would index past the row; the size
        // check above makes the other positions valid.
        auto at = [&](const char* name) {
            return row[std::find(header.begin(), header.end(), name) - header.begin()];
        };
        EXPECT_EQ(at("galaxy") + "-" + at("level") + "#" + at("attempt"), "2-7#2");
        EXPECT_EQ(at("outcome"), "LOSS");
        EXPECT_EQ(at("hits"), "28");
        EXPECT_EQ(at("peak_bullets"), "140");
        EXPECT_EQ(at("star1") + "/" + at("star2") + "/" + at("star3"), "150/110/90");
        EXPECT_EQ(at("gold_after"), "35");
        // The rate is 28 * 60 / 64 = 26.25, which two decimals hold exactly, so rounding plays no
        // part.
        EXPECT_EQ(at("hits_per_minute"), "26.25"); // 28 hits in 64 s
    }
}

// ---- the difficulty curve ----------------------------------------------------------------

struct CurveCase {
    const char* name;
    // (galaxy, level, attempt, peak) in campaign order
    std::vector<std::array<int, 4>> attempts;
    // Figures hold one number per level in order. Dips hold level numbers counted from 1, and a
    // galaxy without dips has no entry at all, so an empty list in its place would fail the
    // comparison.
    std::map<int, std::vector<int>> figures, dips;
    std::map<int, bool> finaleHardest;
    bool climbs;
};

// GoogleTest finds this by argument lookup and prints the case's name in messages; without it the
// struct would be shown as raw bytes.
void PrintTo(const CurveCase& c, std::ostream* os) {
    *os << c.name;
}

class CampaignCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CampaignCurve, FindsTheDipsAndTheFinales) {
    const CurveCase& c = GetParam();
    std::vector<Campaign::Attempt> attempts;
    for (const auto& [galaxy, level, attempt, peak] : c.attempts) {
        Campaign::Attempt a;
        a.galaxyId = galaxy;
        a.level = level;
        a.attempt = attempt;
        // Only the peak is filled in, with no hits, so the expected figures are simply the peaks
        // of the table.
        a.outcome.peakBullets = peak;
        attempts.push_back(a);
    }
    const CampaignReport::Curve curve = CampaignReport::curve(attempts);
    EXPECT_EQ(curve.figures, c.figures);
    EXPECT_EQ(curve.dips, c.dips);
    EXPECT_EQ(curve.finaleHardest, c.finaleHardest);
    const std::string text = CampaignReport::curveText(curve);
    // The phrase must be present exactly when the curve does not climb, so one comparison covers
    // both directions.
    EXPECT_EQ(text.find("does NOT climb") == std::string::npos, c.climbs) << text;
}

struct DifficultyCase {
    int peak, hits, seconds, difficulty;
};

TEST(CampaignDifficulty, WeighsThePeakByTheHitsAMinute) {
    // Every row with a clock fits peak * (1 + hits a minute / 60). For 80 bullets and 10 hits in
    // 40 s the rate is 15 a minute, so 80 * 1.25 = 100. With 0 seconds the rate is left out and no
    // division by zero may happen.
    const DifficultyCase cases[] = {
        {100, 0, 60, 100},  // never hit: the count alone
        {100, 30, 60, 150}, // a hit every two seconds: half as much again
        {100, 60, 60, 200}, // a hit a second: twice as dense
        {80, 10, 40, 100},  // 15 a minute
        {50, 3, 0, 50},     // no clock (a level that did not open): no hit rate
    };
    for (const DifficultyCase& c : cases) {
        LevelRun::Outcome o;
        o.peakBullets = c.peak;
        o.hitsTaken = c.hits;
        o.seconds = c.seconds;
        EXPECT_EQ(CampaignReport::difficulty(o), c.difficulty) << c.peak << " " << c.hits << " in " << c.seconds;
    }
}

TEST(CampaignDifficulty, AFewerBulletLevelThatHitsMoreIsNoDip) {
    std::vector<Campaign::Attempt> attempts(2);
    for (int i = 0; i < 2; ++i) {
        attempts[i].galaxyId = 1;
        attempts[i].level = i + 1;
        attempts[i].attempt = 1;
        attempts[i].outcome.seconds = 60;
    }
    attempts[0].outcome.peakBullets = 120;
    attempts[1].outcome.peakBullets = 100;
    // By bullets alone the second level, 100 after 120, would be a dip. Its 30 hits in 60 s raise
    // it to 100 * 1.5 = 150, so the curve rises.
    attempts[1].outcome.hitsTaken = 30;
    const CampaignReport::Curve curve = CampaignReport::curve(attempts);
    EXPECT_EQ(curve.figures.at(1), (std::vector<int>{120, 150}));
    EXPECT_TRUE(curve.dips.empty());
}

// A dip is measured against the highest figure so far in the same galaxy: in 30, 20, 25, 40 both
// 20 and 25 lie below 30, though 25 is above its neighbour. The first case's second galaxy opens
// at 25, below the 30 before it, and that is no dip. One dip in a galaxy still counts as climbing,
// while two dips or a finale of 60 after an earlier 80 do not. The names become parts of test
// names, so they must hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CampaignCurve,
    ::testing::Values(
        CurveCase{"OneBreatherAndRisingFinales",
                  {{1, 1, 1, 10}, {1, 2, 1, 20}, {1, 3, 1, 15}, {1, 4, 1, 30}, {2, 1, 1, 25}, {2, 2, 1, 40}},
                  {{1, {10, 20, 15, 30}}, {2, {25, 40}}},
                  {{1, {3}}},
                  {{1, true}, {2, true}},
                  true},
        // A replay's busier run does not count: the curve is of first attempts.
        CurveCase{"OnlyFirstAttemptsCount",
                  {{1, 1, 1, 10}, {1, 1, 2, 90}, {1, 2, 1, 12}},
                  {{1, {10, 12}}},
                  {},
                  {{1, true}},
                  true},
        CurveCase{"TwoDipsInAGalaxy",
                  {{1, 1, 1, 30}, {1, 2, 1, 20}, {1, 3, 1, 25}, {1, 4, 1, 40}},
                  {{1, {30, 20, 25, 40}}},
                  {{1, {2, 3}}},
                  {{1, true}},
                  false},
        // The second galaxy's finale tops its own galaxy but not the first galaxy's.
        CurveCase{"AFinaleBelowAnEarlierGalaxy",
                  {{1, 1, 1, 50}, {1, 2, 1, 80}, {2, 1, 1, 30}, {2, 2, 1, 60}},
                  {{1, {50, 80}}, {2, {30, 60}}},
                  {},
                  {{1, true}, {2, false}},
                  false}),
    [](const ::testing::TestParamInfo<CurveCase>& info) { return info.param.name; });

std::string logged;

TEST(CampaignReportCsv, AFileThatCannotBeWrittenIsReported) {
    // The string lives outside the test, so it is emptied before the sink starts adding to it.
    logged.clear();
    e2d::setLogSink([](const std::string& line) { logged += line; });
    // The parent folder does not exist, so the file cannot be opened; the test relies on writeCsv
    // not creating folders.
    const std::string path =
        (std::filesystem::temp_directory_path() / "no-such-folder-here" / "c.csv").string();
    EXPECT_FALSE(CampaignReport::writeCsv(path, {lostSecondAttempt({})}));
    EXPECT_NE(logged.find("[tools]"), std::string::npos);
    // The sink is shared by the whole process and is taken out again so that later tests do not
    // log into this string.
    e2d::setLogSink(nullptr);
}

TEST(CampaignReportCsv, AWrittenFileHoldsTheHeaderAndOneRowPerAttempt) {
    const std::string path =
        (std::filesystem::temp_directory_path() / "skyrift-campaign-report-test.csv").string();
    ASSERT_TRUE(CampaignReport::writeCsv(path, {lostSecondAttempt({}), lostSecondAttempt({"buy bullet 4"})}));
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // The lines are already in memory, so the file is removed before the first check that could
    // end the test early.
    std::filesystem::remove(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], CampaignReport::csvHeader());
    EXPECT_EQ(lines[2].substr(lines[2].rfind(',') + 1), "buy bullet 4");
}

} // namespace
} // namespace kt_game_skyrift::tools
