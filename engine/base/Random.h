// The shared seeded random engine. Everything in the game that must replay
// (the wheel of fortune, effects, shakes) draws from here, so a run with the
// same seed is reproducible; the executable seeds it from `--seed`.
#pragma once

#include <cstdint>
#include <random>

namespace e2d {

class Random {
public:
    static constexpr uint32_t DEFAULT_SEED = 5489u;

    static void seed(uint32_t value);
    static std::mt19937& engine();

    // Uniform in [lo, hi], both ends included; lo > hi is swapped.
    static int randomInt(int lo, int hi);
    // Uniform in [0, 1).
    static float random01();
    // Uniform in [-1, 1).
    static float randomMinus1To1();
};

} // namespace e2d
