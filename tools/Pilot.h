// Pilot: a simple player for autoplay. It keeps its finger on the screen the
// whole level (so play never drops into slow mode), steers the craft under the
// boss so that the guns hit it, and sidesteps the nearest incoming bullets.
//
// Each frame it picks, among a few steady craft moves no faster than a thumb,
// the one whose straight-line forecast of the nearby bullets keeps the most room
// around the craft's dead point (up to a comfortable margin); among moves with
// room enough it takes the one closest to its post under the boss. Room later in
// the forecast counts a little more than room now, since the thumb can still
// react; and the forecast knows the craft cannot leave the screen, so it never
// backs into an edge to get away. It then
// moves the finger so that the game layer's steering (relative motion plus a
// push that grows with the finger's speed) carries the craft that far.
//
// Finger points are whole design points, as a touch screen reports them.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "tools/TouchStream.h"

namespace kt_game_skyrift {
class GameLayer;
class GameManager;
} // namespace kt_game_skyrift

namespace kt_game_skyrift::tools {

class Pilot {
public:
    struct Settings {
        float thumbSpeed = 6;   // most points the craft is steered per frame
        int lookahead = 16;     // frames of straight-line forecast
        float comfortable = 18; // room beyond which every move is as safe as another
        float postHeight = 0;   // the dead point's height to hold; 0: where the craft starts
        e2d::Vec2 fingerHome{240, 200};
        // Where to hold beside the boss: a pilot flying a level again holds a
        // little aside, so that a lost fight is not simply played once more.
        float postOffsetX = 0;
        // Frames between the field and what the pilot sees of it: it steers by
        // the bullets as they were this many frames ago, carried on in straight
        // lines to now, so a bullet fired, turned or sped up since is a surprise.
        int reactionDelay = 0;
        // How many of the nearest bullets the pilot keeps an eye on; 0: all.
        int attention = 0;
        // The finger goes down and never moves: the craft stays where it starts.
        bool neverMoves = false;

        // The pilots the tools name: "strong" (a skilled player's quick but not
        // instant reactions at full thumb speed), "weak" (a slower thumb, a
        // shorter forecast and a longer reaction delay, standing for a less
        // skilled player) and "still" (never moves). The defaults above are an
        // all-seeing pilot with no delay, which the tests fly.
        static Settings strong();
        static Settings weak();
        static Settings still();
        static std::optional<Settings> named(const std::string& name);
    };

    Pilot() = default;
    explicit Pilot(const Settings& settings) : settings_(settings) {}

    // The finger's event for `frame`, if any: the first call puts the finger
    // down; later calls move it when the craft should move.
    std::optional<TouchStream::Event> decide(int frame, const GameManager& manager, const GameLayer& layer);

private:
    // An enemy bullet as the pilot saw it: its box and its step per frame.
    struct Sighting {
        e2d::Vec2 centre, half, step;
    };
    using Sightings = std::vector<Sighting>;

    void look(const GameManager& manager);
    e2d::Vec2 chooseMove(const GameManager& manager, const Sightings& seen, int age) const;
    float roomFor(const GameManager& manager, const Sightings& seen, int age, const e2d::Vec2& deadPoint,
                  const e2d::Vec2& velocity, float slackPerFrame = SLACK_PER_FRAME) const;
    // How much of the thumb's speed counts as room per frame of warning.
    // A quarter: enough to put near threats first, not so much that a far one
    // is waved through.
    static constexpr float SLACK_PER_FRAME = 0.25f;

    Settings settings_;
    // What the pilot saw in the last frames, oldest first (the reaction delay).
    std::deque<Sightings> seen_;
    bool down_ = false;
    e2d::Vec2 finger_;
    float post_ = 0;
};

} // namespace kt_game_skyrift::tools
