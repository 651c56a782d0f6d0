// CoinShower: the burst of gold coins that rewards the player (the daily gift
// and the wheel of fortune): one second of coins flung up from a point and
// falling away, removed by itself when done.
//
// Depends on the engine's particle system and texture cache.
#pragma once

#include "engine/base/Geometry.h"

namespace e2d {
class Node;
class ParticleSystem;
} // namespace e2d

namespace kt_game_skyrift {

class CoinShower {
public:
    CoinShower() = delete;

    // `coins` particles at `at` in `parent`, at z-order `zOrder`; null when
    // no particle system could be made (nothing is added then).
    static e2d::ParticleSystem* burst(e2d::Node* parent, const e2d::Vec2& at, int coins, int zOrder);
};

} // namespace kt_game_skyrift
