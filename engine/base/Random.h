// The shared seeded random engine. Everything in the game that must replay
// (the wheel of fortune, effects, shakes) draws from here, so a run with the
// same seed is reproducible; the executable seeds it from `--seed`.
//
// The raw numbers come from the Mersenne Twister, whose output the C++
// standard fixes to the bit. The mapping to ranges is our own code: the
// standard library's distributions may differ between library versions, and
// a replay recorded with one build must replay with another.
#pragma once

#include <cstdint>
#include <random>

namespace e2d {

class Random {
public:
    static constexpr uint32_t DEFAULT_SEED = 5489u;

    static void seed(uint32_t value);

    // The next raw 32-bit number.
    static uint32_t next();
    // Uniform in [lo, hi], both ends included; lo > hi is swapped.
    static int randomInt(int lo, int hi);
    // Uniform in [0, 1), from 24 random bits.
    static float random01();
    // Uniform in [-1, 1).
    static float randomMinus1To1();
    // A random 31-bit integer times 2^-31: in [0, 1), as the shakes draw it.
    static float randomUnit31();

private:
    static std::mt19937& engine();
};

} // namespace e2d
