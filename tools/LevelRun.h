// LevelRun: one level played headless through the real GameScene, GameLayer and
// the layer's own touch handlers, by the Pilot or by a recorded TouchStream.
//
// Frame by frame: the finger's events for the frame go through the engine's
// dispatcher, then the frame advances (1/60 s of virtual time: scheduler,
// actions, the layer's step and the controller's update, drawing). The run ends
// on the frame the controller reaches STATE_ENDED, or at the time limit.
//
// Two digests come out: the state hash of the controller at the end, and a
// trace hash folding the controller's state after every frame, so that a replay
// which wanders off and comes back to the same end still shows.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/BulletCensus.h"
#include "tools/Pilot.h"
#include "tools/TouchStream.h"

namespace kt_game_skyrift::tools {

class HeadlessGame;

class LevelRun {
public:
    struct Settings {
        int galaxyId = 1;
        int level = 1;
        // Frames of 1/60 s before the run is called off.
        int maxFrames = 60 * 600;
        // Null: the pilot flies. Otherwise these events are fed back as recorded
        // (the stream's level and seed are the caller's business).
        const TouchStream* replay = nullptr;
        Pilot::Settings pilot;
        // Off: frames update (scheduler, actions, scene changes, the pool) but
        // are not drawn, for measuring the simulation alone. Drawing must not
        // change what happens, so the digests are the same either way.
        bool draw = true;
        // Pictures saved after these frames (0 = the first), drawn or not; an empty
        // list saves none.
        std::vector<std::pair<int, std::string>> captures;
        // Captures also show every enemy bullet's hit box and the craft's dead point.
        bool showHitBoxes = false;
        // Not empty: the picture of the busiest frame so far is saved here each time
        // the number of bullets reaches a new peak, so the last one saved is the busiest.
        std::string busiestCapture;
        // Frames paced at 60 a second of wall time, so that a sound device hears the
        // level as a player would; the outcome is the same either way.
        bool realTime = false;
        // When set, the frame of this number (from 0) is saved to capturePath as a PNG.
        int captureFrame = -1;
        std::string capturePath;
    };
    struct Outcome {
        bool finished = false; // the level ended (won or lost) within the limit
        bool won = false;
        int seconds = 0; // the HUD clock at the end
        int stars = 0;
        int gold = 0;
        int bonus = 0;
        int hitsTaken = 0; // hit-point losses of the craft, in hits of 5
        int craftHp = 0;
        int bossHp = 0;
        int bossMaxHp = 0;
        int frames = 0;
        int steps = 0; // the controller's turns
        int peakBullets = 0;
        int peakFrame = 0; // the first frame with peakBullets live
        int capturesSaved = 0;
        // At the busiest moment: what the live enemy bullets were made of, by the
        // pattern element that fired them (the largest element, the largest ring).
        BulletCensus::Shares busiest;
        // The most points of bullet travel in one step (live bullets' speeds added up).
        double peakPressure = 0;
        uint64_t stateHash = 0;
        uint64_t traceHash = 0;
    };

    explicit LevelRun(const Settings& settings) : settings_(settings) {}

    // Plays the level; the events fed to the game land in `recorded` when given.
    // An outcome with frames 0 means the level could not be opened (logged).
    Outcome play(HeadlessGame& game, TouchStream* recorded = nullptr);

private:
    void feed(HeadlessGame& game, const TouchStream::Event& event, TouchStream* recorded);
    void advance(HeadlessGame& game) const;
    // Saves the picture of a frame asked for in the settings' captures.
    void capture(HeadlessGame& game, int frame, Outcome& outcome) const;
    void save(HeadlessGame& game, const std::string& path, Outcome& outcome) const;

    Settings settings_;
};

} // namespace kt_game_skyrift::tools
