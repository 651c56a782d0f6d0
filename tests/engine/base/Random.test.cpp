#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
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

namespace {

// The values below were worked out apart from this code, with a separate
// Mersenne Twister (seeded as the standard seeds it; its 10000th number from
// the default seed is the standard's 4123659995) and the mapping rules.
// A change here breaks every recorded replay.
TEST(RandomTest, FirstValuesForAFixedSeedArePinned) {
    Random::seed(Random::DEFAULT_SEED);
    for (int i = 1; i < 10000; ++i)
        Random::next();
    EXPECT_EQ(Random::next(), 4123659995u) << "the raw engine is the standard's";

    Random::seed(7);
    EXPECT_EQ(std::vector<uint32_t>({Random::next(), Random::next(), Random::next()}),
              std::vector<uint32_t>({327741615u, 976413892u, 3349725721u}));

    Random::seed(7);
    std::vector<int> slots;
    for (int i = 0; i < 8; ++i)
        slots.push_back(Random::randomInt(1, 9));
    EXPECT_EQ(slots, std::vector<int>({1, 5, 8, 3, 5, 7, 9, 6}));

    Random::seed(7);
    std::vector<int> signedValues;
    for (int i = 0; i < 5; ++i)
        signedValues.push_back(Random::randomInt(-1000, 1000));
    EXPECT_EQ(signedValues, std::vector<int>({827, 930, 696, -359, -723}));

    // A span of three billion: the third raw number lies past its last whole
    // multiple and is drawn again.
    Random::seed(7);
    std::vector<int> wide;
    for (int i = 0; i < 4; ++i)
        wide.push_back(Random::randomInt(INT32_MIN, static_cast<int>(INT32_MIN + 2999999999LL)));
    EXPECT_EQ(wide, std::vector<int>({-1819742033, -1171069756, -777508362, -264530365}));

    Random::seed(7);
    EXPECT_EQ(Random::randomInt(INT32_MIN, INT32_MAX), -1819742033) << "the whole range takes the raw number";

    Random::seed(7);
    EXPECT_FLOAT_EQ(Random::random01(), 0.0763082504272461f);
    EXPECT_FLOAT_EQ(Random::random01(), 0.2273390293121338f);
    Random::seed(7);
    EXPECT_FLOAT_EQ(Random::randomUnit31(), 0.07630829093977809f);
    EXPECT_FLOAT_EQ(Random::randomUnit31(), 0.22733907494693995f);
}

} // namespace
