// StateHash: a 64-bit FNV-1a digest of the play controller's state, to tell two
// runs apart by one number. Floats enter by their bits, so "the same" means the
// same to the last bit, which is what a replay of a fixed-seed run promises.
#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"

namespace kt_game_skyrift {
class GameManager;
}

namespace kt_game_skyrift::tools {

class StateHash {
public:
    void add(uint64_t value);
    void add(int value) { add(static_cast<uint64_t>(static_cast<int64_t>(value))); }
    void add(bool value) { add(static_cast<uint64_t>(value ? 1 : 0)); }
    void add(float value);
    void add(double value);
    void add(const e2d::Vec2& point);

    // What decides a level: the step count, the state and outcome, the boss's
    // and the craft's hit points and positions, and every live object (kind,
    // position, heading, speed) in the controller's order.
    void addController(const GameManager& manager);

    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

} // namespace kt_game_skyrift::tools
