#include "engine/audio/VoiceLimit.h"

#include <gtest/gtest.h>

#include <set>

using e2d::VoiceLimit;

namespace {

// Starts `calls` voices of "shot" with ids 1, 2, ... while the voices in `stillPlaying`
// keep sounding, and counts how many were let through.
struct Case {
    const char* label;
    int limit;
    int calls;
    std::set<unsigned> stillPlaying; // empty with `allPlay`: every voice plays on
    bool allPlay;
    int admitted;
    int peak;
};

TEST(VoiceLimitTest, AdmitsUpToTheLimitOfVoicesStillPlaying) {
    const Case cases[] = {
        {"no limit", 0, 10, {}, true, 10, 0},
        {"three of ten while all play", 3, 10, {}, true, 3, 3},
        {"voices that ended free their places", 2, 6, {}, false, 6, 1},
        {"only the first still plays", 2, 5, {1}, false, 5, 2},
    };
    for (const Case& c : cases) {
        VoiceLimit limit;
        limit.set("shot", c.limit);
        const auto playing = [&](unsigned id) { return c.allPlay || c.stillPlaying.count(id) > 0; };
        int admitted = 0;
        for (unsigned id = 1; id <= static_cast<unsigned>(c.calls); ++id) {
            if (!limit.admit("shot", playing)) continue;
            limit.started("shot", id);
            ++admitted;
        }
        EXPECT_EQ(admitted, c.admitted) << c.label;
        EXPECT_EQ(limit.peak("shot"), c.peak) << c.label;
    }
}

TEST(VoiceLimitTest, EachSoundCountsItsOwnVoicesAndClearingForgetsThem) {
    VoiceLimit limit;
    limit.set("a", 1);
    limit.set("b", 1);
    const auto always = [](unsigned) { return true; };
    ASSERT_TRUE(limit.admit("a", always));
    limit.started("a", 1);
    EXPECT_FALSE(limit.admit("a", always));
    EXPECT_TRUE(limit.admit("b", always));
    EXPECT_TRUE(limit.admit("c", always)) << "a sound without a limit";
    limit.clearVoices();
    EXPECT_TRUE(limit.admit("a", always));
    EXPECT_EQ(limit.peak("a"), 1) << "the peak outlives the voices";
    limit.set("a", 0);
    EXPECT_EQ(limit.limitOf("a"), 0);
    EXPECT_EQ(limit.limitOf("b"), 1);
}

} // namespace
