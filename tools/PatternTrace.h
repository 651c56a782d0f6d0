// PatternTrace: one pattern document played by a real boss through the game's
// own binding (BulletCommand, the controller's addEnermyBullet, its pooled simple bullets and
// ActionBullet), with the trail of every bullet it fires.
//
// The craft stands still at a fixed aim point and takes no hits, so the picture
// shows the pattern as the player would meet it without bullets vanishing on the
// craft. Each turn is one controller step: every live object moves once (the boss
// runs its pattern in its move, an action bullet its own), then the dead ones
// leave, as in the controller's own step, minus the physics and the hits.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/ObjectType.h"

class BulletMLParser;

namespace e2d {
class Node;
}

namespace kt_game_skyrift {
class MovingBody;
}

namespace kt_game_skyrift::tools {

class PatternTrace {
public:
    struct Settings {
        int turns = 600;
        e2d::Vec2 aim{240, 130};
        // Chooses the boss variant (how it moves) and its default bullet pictures.
        int bossId = 1;
        // Holds the boss on its home point instead of letting its variant move it.
        bool stillBoss = false;
    };
    struct Trail {
        ObjectType kind = OBJECT_NONE;
        int firstTurn = 0;
        std::vector<e2d::Vec2> points; // one per turn alive, from the turn it was fired
    };
    struct Summary {
        int turns = 0;
        int fired = 0;
        int maxAlive = 0;
        int aliveAtEnd = 0;
        bool patternFailed = false;
    };

    // `objectLayer` receives the boss, the craft and every bullet, as the game
    // layer's object layer does; it must be in the running scene.
    PatternTrace(e2d::Node& objectLayer, const Settings& settings);
    ~PatternTrace();
    PatternTrace(const PatternTrace&) = delete;
    PatternTrace& operator=(const PatternTrace&) = delete;

    // False (with a tagged log line) when the boss or the craft cannot be built.
    [[nodiscard]] bool begin(BulletMLParser* parser);
    void run();

    const std::vector<Trail>& trails() const { return trails_; }
    const Summary& summary() const { return summary_; }
    e2d::Vec2 bossHome() const { return bossHome_; }

private:
    void step();
    void recordTrails();

    e2d::Node& objectLayer_;
    Settings settings_;
    Summary summary_;
    e2d::Vec2 bossHome_;
    std::vector<Trail> trails_;
    // The trail of each object now on the field, by its serial; the entry goes when it leaves.
    std::unordered_map<uint32_t, size_t> live_;
    std::vector<MovingBody*> noted_;
};

} // namespace kt_game_skyrift::tools
