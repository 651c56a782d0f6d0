// TrailPicture: the picture of a pattern trace: the level background, every
// bullet's trail fading in from old to recent, the bullets still flying drawn
// as the game draws them, and a ring around the aim point.
//
// Simple bullets trail in amber, action bullets in cyan, so the two kinds of a
// pattern stay apart even where they cross.
#pragma once

#include <string>
#include <vector>

#include "tools/PatternTrace.h"

namespace e2d {
class Node;
class Scene;
} // namespace e2d

namespace kt_game_skyrift::tools {

class TrailPicture {
public:
    // Builds the layers into `scene`; the returned node is the object layer the
    // trace fills. `background` is an image name looked up through the search
    // paths; a missing one leaves the picture on black (with a tagged log line).
    static e2d::Node* prepare(e2d::Scene& scene, const std::string& background);
    // Draws the trails, one segment every `every` turns, under the object layer.
    static void drawTrails(e2d::Scene& scene, const std::vector<PatternTrace::Trail>& trails, int turns,
                           int every);
    static void drawAimMarker(e2d::Scene& scene, const e2d::Vec2& aim);
};

} // namespace kt_game_skyrift::tools
