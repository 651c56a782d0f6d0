// HintPlacement: where a tutorial step's arrow and words may lie.
//
// A step points at one control of its host screen. Its arrow and words must
// leave every other text and button of that screen readable and tappable,
// keep off the control itself and stay on screen. The step table's place is
// taken when it is clear; otherwise the arrow goes round the control (from
// the table's side first, then further round, and further out), pointing at
// it, with the words beyond or beside the arrow, until both are clear.
//
// Depends on the engine's nodes, labels, sprites and buttons.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"

namespace e2d {
class Label;
class Node;
class Sprite;
} // namespace e2d

namespace kt_game_skyrift {

class HintPlacement {
public:
    // The texts and buttons shown under `host` (but not under `except`, the
    // tutorial's own layer), other than what lies on `target`, in world boxes.
    [[nodiscard]] static std::vector<e2d::Rect> obstaclesUnder(const e2d::Node& host, const e2d::Node& except,
                                                               const e2d::Rect& target);
    // The axis-aligned world box a node covers (rotation and flips included).
    static e2d::Rect worldBox(const e2d::Node& node);

    // Moves `arrow` and `words` (already at the table's place) to a clear
    // place; false (and both left at the table's place) when none was found.
    static bool place(e2d::Sprite& arrow, e2d::Label& words, const e2d::Rect& target,
                      const std::vector<e2d::Rect>& obstacles, const e2d::Rect& screen);

private:
    // The same with the words kept `wordsRoom` points off the obstacles.
    static bool placeWithRoom(e2d::Sprite& arrow, e2d::Label& words, const e2d::Rect& target,
                              const std::vector<e2d::Rect>& obstacles, const e2d::Rect& screen, float wordsRoom);
    // Inside `screen`, and `room` points off the target and every obstacle.
    static bool clear(const e2d::Rect& box, const e2d::Rect& target, const std::vector<e2d::Rect>& obstacles,
                      const e2d::Rect& screen, float room);
    static void pointArrow(e2d::Sprite& arrow, const e2d::Vec2& at, float towardsRadians);
};

} // namespace kt_game_skyrift
