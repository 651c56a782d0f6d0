// The shared seeded random engine.
#include "engine/base/Random.h"

#include <utility>

namespace e2d {

std::mt19937& Random::engine() {
    static std::mt19937 instance(DEFAULT_SEED);
    return instance;
}

void Random::seed(uint32_t value) {
    engine().seed(value);
}

int Random::randomInt(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(engine());
}

float Random::random01() {
    // Built from 24 random bits so the result is exactly representable and
    // never rounds up to 1, which generate_canonical<float> may do.
    return static_cast<float>(engine()() >> 8) * (1.0f / 16777216.0f);
}

float Random::randomMinus1To1() {
    return random01() * 2.0f - 1.0f;
}

} // namespace e2d
