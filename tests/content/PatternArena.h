// PatternArena: plays one boss pattern headless against a simple dodging pilot, to tell a
// fair pattern (one with gaps a player can find) from a wall of bullets.
//
// The world follows the game's rules where they matter for dodging: one pattern turn per
// update step, bullets moving speed points per step along their heading (0 up, clockwise),
// aimed shots aimed at the craft, simple bullets dying off screen, action bullets running
// their own pattern, and a hit whenever a bullet's box meets the 2 x 2 square at the
// craft's dead point (a simple bullet is spent by the hit, an action bullet hits once per
// overlap). The boss slides from side to side on its home line.
//
// The pilot is deliberately modest: it stays on one line near the bottom and each step
// picks, among a few sideways moves no faster than a thumb, the one whose predicted path
// (bullets extrapolated in straight lines for a short look-ahead) keeps the most room.
// A pattern this pilot survives with few hits leaves gaps a player can find.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class BulletMLParser;

namespace kt_game_skyrift::testing {

class PatternArena {
public:
    struct Box {
        float halfWidth = 4;
        float halfHeight = 4;
    };
    struct Settings {
        int turns = 3600;          // one minute at 60 steps a second
        double pilotSpeed = 5.0;   // points per step the pilot may slide
        double pilotY = 130.0;     // the pilot's line: the dead point's height on screen
        int lookahead = 14;        // steps of straight-line prediction
        long seed = 1;             // the pattern runner's random source
    };
    struct Result {
        int hits = 0;
        int fired = 0;
        int peakBullets = 0;
        int lastFire = -1; // the last turn a bullet was fired, -1 for none
        // At the busiest moment: the share of the live bullets that belong to the largest
        // repeated ring (every bullet of a <fire> element that has fired RING_VOLLEY or more
        // bullets in one turn spread over RING_ARC degrees or more, by any object), and that
        // ring's name; 0 and empty when none is alive.
        double largestRingShare = 0;
        std::string largestRing;
    };
    static constexpr int RING_VOLLEY = 8;
    static constexpr double RING_ARC = 180;

    // `boxes` maps frame names to bullet boxes; the two defaults are the boss's textures
    // for bullets whose element names none.
    PatternArena(BulletMLParser& parser, std::map<std::string, Box> boxes, std::string simpleTexture,
                 std::string actionTexture);
    ~PatternArena();
    PatternArena(const PatternArena&) = delete;
    PatternArena& operator=(const PatternArena&) = delete;

    Result run(const Settings& settings);

    struct Bullet;
    struct World;

private:
    BulletMLParser& parser_;
    std::unique_ptr<World> world_;
};

} // namespace kt_game_skyrift::testing
