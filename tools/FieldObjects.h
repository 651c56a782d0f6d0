// FieldObjects: what the play controller has on the field, its moving objects
// and its pooled bullets together, in the order it took them in (the order
// its single list of objects used to have), for the tools that look at the
// field: the state hash, the pilot, the trails and the hit-box overlay.
//
// Depends on the game's controller, moving objects and bullet pool.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/ObjectType.h"

namespace kt_game_skyrift {
class GameManager;
class MovingBody;
} // namespace kt_game_skyrift

namespace kt_game_skyrift::tools {

struct FieldObject {
    uint32_t serial = 0;
    ObjectType type = OBJECT_NONE;
    bool isAlive = false;
    e2d::Vec2 position;
    double direction = 0;
    double speed = 0;
    // The moving object, or null for a pooled bullet.
    const MovingBody* object = nullptr;
    size_t place = 0;
};

// Every object and pooled bullet, or only those `keep` accepts (asked before
// the pooled bullets are put in order, so a narrow choice stays cheap).
[[nodiscard]] std::vector<FieldObject> fieldObjectsInOrder(
    const GameManager& manager, const std::function<bool(const FieldObject&)>& keep = nullptr);
// The box the object covers on the field.
[[nodiscard]] e2d::Rect boxOf(const GameManager& manager, const FieldObject& object);

} // namespace kt_game_skyrift::tools
