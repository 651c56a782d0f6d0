// The sine and cosine of a heading that turns by small steps: exact at every
// anchor, within 2^-52 of the library's elsewhere, however long the turn lasts.
#include "game/HeadingSines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace kt_game_skyrift {
namespace {

// One unit in the last place at 1: a dropped series term or a wrong
// coefficient is off by 1e-15 or more at the edge of the reach.
const double CLOSE = std::ldexp(1.0, -52);

void expectCloseToExact(double heading, double sine, double cosine) {
    EXPECT_NEAR(sine, std::sin(heading), CLOSE) << "heading " << heading;
    EXPECT_NEAR(cosine, std::cos(heading), CLOSE) << "heading " << heading;
}

TEST(HeadingSines, AnAnchorIsExactAndSoIsAHeadingBeyondItsReach) {
    struct Case {
        const char* what;
        double first;
        double second;
    };
    const Case cases[] = {
        {"the same heading again", 1.25, 1.25},
        {"just beyond the reach ahead", 0.5, 0.5 + HeadingSines::REACH * 1.001},
        {"just beyond the reach behind", -3.0, -3.0 - HeadingSines::REACH * 1.001},
        {"a far heading", 0.1, 1000.0},
        {"from zero to a quarter turn", 0.0, 1.5707963267948966},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadingSines sines;
        double sine = 0;
        double cosine = 0;
        sines.of(c.first, sine, cosine);
        EXPECT_EQ(sine, std::sin(c.first));
        EXPECT_EQ(cosine, std::cos(c.first));
        sines.of(c.second, sine, cosine);
        EXPECT_EQ(sine, std::sin(c.second));
        EXPECT_EQ(cosine, std::cos(c.second));
    }
}

TEST(HeadingSines, HeadingsWithinReachOfTheAnchorAreCloseToTheLibrarys) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> anchors(-40.0, 40.0);
    std::uniform_real_distribution<double> turns(-HeadingSines::REACH, HeadingSines::REACH);
    int fromAnchor = 0;
    for (int anchor = 0; anchor < 2000; ++anchor) {
        HeadingSines sines;
        const double start = anchors(random);
        double sine = 0;
        double cosine = 0;
        sines.of(start, sine, cosine);
        for (int k = 0; k < 20; ++k) {
            const double heading = start + turns(random);
            sines.of(heading, sine, cosine);
            fromAnchor += sine != std::sin(heading) || cosine != std::cos(heading) ? 1 : 0;
            expectCloseToExact(heading, sine, cosine);
        }
    }
    // The sweep has to have left the exact path to say anything.
    EXPECT_GT(fromAnchor, 0);
}

TEST(HeadingSines, ALongTurnDoesNotDrift) {
    // A ramp of 0.1 degrees per step for ten thousand steps, in both senses and
    // around headings of every size, anchoring again and again on the way.
    for (const double start : {0.0, 3.0, -7.5, 250.0}) {
        for (const double perStep : {0.0017453292519943296, -0.0017453292519943296}) {
            SCOPED_TRACE(start);
            HeadingSines sines;
            double sine = 0;
            double cosine = 0;
            for (int step = 0; step < 10000; ++step) {
                const double heading = start + perStep * step;
                sines.of(heading, sine, cosine);
                expectCloseToExact(heading, sine, cosine);
            }
        }
    }
}

TEST(HeadingSines, NotANumberAndInfinityGiveWhatTheLibraryGivesAndLeaveNoBadAnchor) {
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        HeadingSines sines;
        double sine = 0;
        double cosine = 0;
        sines.of(0.3, sine, cosine);
        sines.of(bad, sine, cosine);
        EXPECT_TRUE(std::isnan(sine));
        EXPECT_TRUE(std::isnan(cosine));
        sines.of(0.31, sine, cosine);
        EXPECT_EQ(sine, std::sin(0.31));
        EXPECT_EQ(cosine, std::cos(0.31));
    }
}

} // namespace
} // namespace kt_game_skyrift
