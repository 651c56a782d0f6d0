// The shared seeded random engine and its range mapping.
#include "engine/base/Random.h"

#include <utility>

namespace e2d {

namespace {

constexpr uint64_t RAW_RANGE = uint64_t{1} << 32;

} // namespace

std::mt19937& Random::engine() {
    static std::mt19937 instance(DEFAULT_SEED);
    return instance;
}

void Random::seed(uint32_t value) {
    engine().seed(value);
}

uint32_t Random::next() {
    return static_cast<uint32_t>(engine()());
}

int Random::randomInt(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    // Raw numbers at or past the last whole multiple of the span are drawn
    // again, so that every value of the range is equally likely.
    const uint64_t limit = RAW_RANGE - RAW_RANGE % span;
    uint64_t raw = next();
    while (raw >= limit) {
        raw = next();
    }
    return static_cast<int>(lo + static_cast<int64_t>(raw % span));
}

float Random::random01() {
    // Built from 24 random bits so the result is exactly representable and
    // never rounds up to 1.
    return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
}

float Random::randomMinus1To1() {
    return random01() * 2.0f - 1.0f;
}

float Random::randomUnit31() {
    return static_cast<float>(next() >> 1) * (1.0f / 2147483648.0f);
}

} // namespace e2d
