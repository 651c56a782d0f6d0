#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <vector>

using e2d::Random;

namespace {

std::vector<int> draw(uint32_t seed, int count) {
    Random::seed(seed);
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(Random::randomInt(0, 1000));
    return values;
}

TEST(RandomTest, SameSeedReplaysTheSameSequence) {
    EXPECT_EQ(draw(77, 50), draw(77, 50));
    EXPECT_NE(draw(77, 50), draw(78, 50));
}

TEST(RandomTest, RangesHoldAndBothEndsOfIntRangeAppear) {
    Random::seed(1);
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::randomInt(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        sawLo |= v == -2;
        sawHi |= v == 2;
        float unit = Random::random01();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LT(unit, 1.0f);
        float sym = Random::randomMinus1To1();
        ASSERT_GE(sym, -1.0f);
        ASSERT_LT(sym, 1.0f);
    }
    EXPECT_TRUE(sawLo && sawHi);
    EXPECT_EQ(Random::randomInt(5, 5), 5);
    int swapped = Random::randomInt(3, 1);
    EXPECT_TRUE(swapped >= 1 && swapped <= 3);
}

} // namespace
