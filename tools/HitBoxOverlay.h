// HitBoxOverlay: what collision sees, drawn over a battle picture for content authors:
// the box of every live enemy bullet (the rectangle tested against the craft, turned
// bullets included) and the craft's dead point, the 2 x 2 square bullets must touch,
// marked as the craft's picture marks it (a bright dot in a dark ring).
//
// Depends on the game's controller and moving objects and the engine's draw node.
#pragma once

namespace e2d {
class DrawNode;
class Node;
struct Vec2;
} // namespace e2d

namespace kt_game_skyrift {
class GameManager;
}

namespace kt_game_skyrift::tools {

class HitBoxOverlay {
public:
    // Draws into a child of `layer` (the layer the objects live in, so a shake moves
    // the overlay with them), replacing the overlay drawn there before.
    static void draw(e2d::Node& layer, const GameManager& manager);
    // Takes the overlay out of `layer` again.
    static void clear(e2d::Node& layer);
    // The dead point's mark at `at`, with the 2 x 2 square itself in the middle.
    static void drawDeadPoint(e2d::DrawNode& node, const e2d::Vec2& at);
};

} // namespace kt_game_skyrift::tools
