// GridAxis: the grid column (or row) of a coordinate, ceil(coordinate / size) - 1 in single
// precision, truncated, without a division per look-up.
#include "game/GridAxis.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace kt_game_skyrift {
namespace {

// Cells kept beyond each end of the grid: objects just off screen are common.
constexpr int MARGIN = 4;

// Finite floats in their order as integers, and back.
int64_t orderOf(float value) {
    const int32_t bits = std::bit_cast<int32_t>(value);
    return bits >= 0 ? static_cast<int64_t>(bits) : -static_cast<int64_t>(bits & 0x7fffffff);
}

float floatOf(int64_t order) {
    const int32_t bits =
        order >= 0 ? static_cast<int32_t>(order) : static_cast<int32_t>((-order) | 0x80000000u);
    return std::bit_cast<float>(bits);
}

} // namespace

int GridAxis::divide(float coordinate, float size) {
    // Within a few million cells the ceiling is taken from the truncated
    // quotient, which is exact there; beyond (and for NaN) the float
    // arithmetic is done as written.
    const float quotient = coordinate / size;
    constexpr float EXACT = 8388608.0f; // 2^23: every float below has an exact int
    if (quotient > -EXACT && quotient < EXACT) {
        int whole = static_cast<int>(quotient);
        if (static_cast<float>(whole) < quotient) ++whole;
        return whole - 1;
    }
    return static_cast<int>(std::ceil(quotient) - 1);
}

void GridAxis::init(float size, int cells) {
    size_ = size;
    inverse_ = 1.0f / size;
    first_ = -MARGIN;
    starts_.clear();
    const int64_t lowest = orderOf(-size * static_cast<float>(MARGIN + 2));
    const int64_t highest = orderOf(size * static_cast<float>(cells + MARGIN + 2));
    for (int cell = first_; cell <= cells + MARGIN; ++cell) {
        // The least float whose cell is at least `cell`.
        int64_t low = lowest;
        int64_t high = highest;
        while (low < high) {
            const int64_t middle = low + (high - low) / 2;
            if (divide(floatOf(middle), size) >= cell) {
                high = middle;
            } else {
                low = middle + 1;
            }
        }
        starts_.push_back(floatOf(low));
    }
}

} // namespace kt_game_skyrift
