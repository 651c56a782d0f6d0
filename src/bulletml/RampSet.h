// RampSet: the ramps a runner impl has running (heading, speed, horizontal and
// vertical speed), each a straight line over a span of turns.
//
// Most runners have no ramp most of the time, and a running one seldom has more
// than one, so the set holds a heap block with a slot for each kind it has held
// since it was last empty, and nothing at all while no ramp runs. A ramp that
// ends keeps its slot until the owner says the run is over (releaseIfIdle), so a
// pattern that starts the next ramp in the turn the last one ends reuses it.
#pragma once

#include <cstdint>

#include "bulletml/LinearFunc.h"

class RampSet {
public:
    using Ramp = LinearFunc<int, double>;
    // In the order the ramps are applied each turn.
    enum Kind : std::uint8_t { direction, speed, accelX, accelY };
    static constexpr int kindCount = 4;

    RampSet() = default;
    RampSet(const RampSet&) = delete;
    RampSet& operator=(const RampSet&) = delete;
    ~RampSet();

    bool any() const { return active_ != 0; }
    // The running ramp of that kind, null when there is none.
    const Ramp* get(Kind kind) const { return (active_ & bit(kind)) != 0 ? &slots_[slotOf(kind)] : nullptr; }
    // Starts (or restarts) the ramp of that kind.
    void set(Kind kind, const Ramp& ramp);
    void end(Kind kind) { active_ = static_cast<std::uint8_t>(active_ & ~bit(kind)); }
    // Gives the block back once no ramp runs.
    void releaseIfIdle() {
        if (active_ == 0 && slots_ != nullptr) release();
    }

private:
    static std::uint8_t bit(Kind kind) { return static_cast<std::uint8_t>(1u << kind); }
    // Slots are kept in kind order, one per kind in held_.
    int slotOf(Kind kind) const { return __builtin_popcount(held_ & (bit(kind) - 1u)); }
    void release();

    Ramp* slots_ = nullptr;
    // Kinds that have a slot in the block.
    std::uint8_t held_ = 0;
    // Kinds whose ramp is running; always within held_.
    std::uint8_t active_ = 0;
};
