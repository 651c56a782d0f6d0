// StateHash: see the header.
#include "tools/StateHash.h"

#include <bit>

#include "game/Boss.h"
#include "game/GameManager.h"
#include "game/SpaceCraft.h"
#include "tools/FieldObjects.h"

namespace kt_game_skyrift::tools {

// Folds values into one running 64-bit number, which the typed overloads feed by widening to this
// one. Bytes go in lowest first by shifting, so the host's byte order does not matter, but the
// order of calls does.
void StateHash::add(uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        hash_ ^= (value >> (8 * i)) & 0xffu;
        hash_ *= 0x100000001b3ull;
    }
}

// Equal floats can still hash apart: 0.0 and -0.0 differ in their sign bit.
void StateHash::add(float value) {
    add(static_cast<uint64_t>(std::bit_cast<uint32_t>(value)));
}

void StateHash::add(double value) {
    add(std::bit_cast<uint64_t>(value));
}

void StateHash::add(const e2d::Vec2& point) {
    add(point.x);
    add(point.y);
}

void StateHash::addController(const GameManager& m) {
    add(m.turn);
    add(static_cast<int>(m.state));
    add(m.isWin);
    add(m.contactTicks);
    // The presence flag keeps a missing boss distinct from one with zero values.
    add(m.boss != nullptr);
    if (m.boss) {
        add(m.boss->hp);
        add(m.boss->getPosition());
    }
    add(m.craft != nullptr);
    if (m.craft) {
        add(m.craft->hp);
        add(m.craft->getPosition());
    }
    const std::vector<FieldObject> field = fieldObjectsInOrder(m);
    // The count goes in first, marking where the list ends.
    add(static_cast<int>(field.size()));
    for (const FieldObject& object : field) {
        add(static_cast<int>(object.type));
        add(object.isAlive);
        add(object.position);
        add(object.direction);
        add(object.speed);
    }
    const ResultInfo& r = m.result;
    add(r.isWin);
    add(r.time);
    add(r.stars);
    add(r.gold);
    add(r.bonus);
}

} // namespace kt_game_skyrift::tools
