// RampSet: the ramps a runner impl has running (heading, speed, horizontal and
// vertical speed), each a straight line over a span of turns.
//
// Nearly every ramp a pattern makes turns its bullet, so the heading ramp is
// kept in the set itself: a weaving bullet reads it on every turn, and a
// separate block would be one more wait for memory each time. The other kinds
// are rare; they share a heap block with a slot for each kind held since the
// block was last empty, and nothing at all while none of them runs. A ramp
// that ends keeps its slot until the owner says the run is over
// (releaseIfIdle), so a pattern that starts the next ramp in the turn the last
// one ends reuses it.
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
    const Ramp* get(Kind kind) const {
        if ((active_ & bit(kind)) == 0) return nullptr;
        return kind == direction ? &heading_ : &slots_[slotOf(kind)];
    }
    // Starts (or restarts) the ramp of that kind.
    void set(Kind kind, const Ramp& ramp);
    void end(Kind kind) { active_ = static_cast<std::uint8_t>(active_ & ~bit(kind)); }
    // Gives the block back once none of its kinds runs.
    void releaseIfIdle() {
        if ((active_ & ~bit(direction)) == 0 && slots_ != nullptr) release();
    }

private:
    static std::uint8_t bit(Kind kind) { return static_cast<std::uint8_t>(1u << kind); }
    // Block slots are kept in kind order, one per kind in held_.
    // (A table of the eight masks below the last kind: the popcount builtin
    // is a library call on a target without the instruction.)
    int slotOf(Kind kind) const {
        static constexpr std::uint8_t kindsIn[8] = {0, 1, 1, 2, 1, 2, 2, 3};
        return kindsIn[held_ & (bit(kind) - 1u) & 7u];
    }
    void setInBlock(Kind kind, const Ramp& ramp);
    void release();

    Ramp heading_{0, 0, 0, 0};
    Ramp* slots_ = nullptr;
    // Kinds other than the heading that have a slot in the block.
    std::uint8_t held_ = 0;
    // Kinds whose ramp is running; the heading's, or within held_.
    std::uint8_t active_ = 0;
};
