// RampSet: growing the block of slots when a kind without one starts a ramp.
#include "bulletml/RampSet.h"

#include <memory>
#include <new>
#include <type_traits>

static_assert(std::is_trivially_copyable_v<RampSet::Ramp> && std::is_trivially_destructible_v<RampSet::Ramp>,
              "slots are raw storage holding plain values");

RampSet::~RampSet() {
    release();
}

void RampSet::set(Kind kind, const Ramp& ramp) {
    if (kind == direction) {
        heading_ = ramp;
        active_ = static_cast<std::uint8_t>(active_ | bit(kind));
        return;
    }
    setInBlock(kind, ramp);
}

void RampSet::setInBlock(Kind kind, const Ramp& ramp) {
    if ((held_ & bit(kind)) != 0) {
        slots_[slotOf(kind)] = ramp;
        active_ = static_cast<std::uint8_t>(active_ | bit(kind));
        return;
    }
    // A new block with a slot for every running ramp of the block's kinds and
    // the new one; slots of ramps that have ended are left behind.
    const auto held = static_cast<std::uint8_t>((active_ & ~bit(direction)) | bit(kind));
    auto* block = static_cast<Ramp*>(::operator new(sizeof(Ramp) * __builtin_popcount(held)));
    int slot = 0;
    for (int k = 0; k < kindCount; ++k) {
        const auto each = static_cast<Kind>(k);
        if ((held & bit(each)) == 0) continue;
        std::construct_at(&block[slot++], each == kind ? ramp : slots_[slotOf(each)]);
    }
    const auto heading = static_cast<std::uint8_t>(active_ & bit(direction));
    release();
    slots_ = block;
    held_ = held;
    active_ = static_cast<std::uint8_t>(held | heading);
}

// The heading's ramp, kept in the set, runs on.
void RampSet::release() {
    ::operator delete(slots_);
    slots_ = nullptr;
    held_ = 0;
    active_ = static_cast<std::uint8_t>(active_ & bit(direction));
}
