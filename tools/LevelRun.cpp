// LevelRun: see the header. Sections: opening the level, the frame loop, the outcome.
#include "tools/LevelRun.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <cmath>

#include "app/SceneManager.h"
#include "data/LevelData.h"
#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "game/Boss.h"
#include "game/GameLayer.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "game/HUDLayer.h"
#include "game/SpaceCraft.h"
#include "support/HeadlessApp.h"
#include "tools/BulletCensus.h"
#include "tools/HeadlessGame.h"
#include "tools/HitBoxOverlay.h"
#include "tools/StateHash.h"

namespace kt_game_skyrift::tools {

namespace {

// Plays one level frame by frame and reports how it went. play() opens the scene, then on each
// frame hands finger events from the recording or the pilot to feed(), moves the game on with
// advance(), and only afterwards measures, saves pictures and folds the controller into the trace
// digest. The controller is a singleton that keeps values between levels, so play() resets the
// last result before opening. Opening gives null when the level data cannot be read or the scene
// lacks a layer or craft, and the outcome then keeps 0 frames.
GameLayer* openLevel(HeadlessGame& game, int galaxyId, int level) {
    LevelInfo info;
    if (!LevelData::readLevelInfo(info, galaxyId, level)) {
        e2d::logTagged("tools", "level %d-%d cannot be played", galaxyId, level);
        return nullptr;
    }
    SceneManager::getInstance()->showGameScene(info);
    game.app().director().applyPendingScene();
    auto* scene = dynamic_cast<GameScene*>(game.app().runningScene());
    if (!scene || !scene->gameLayer || !GameManager::getInstance()->craft) {
        e2d::logTagged("tools", "level %d-%d did not open a playable game scene", galaxyId, level);
        return nullptr;
    }
    return scene->gameLayer;
}

bool isEnemyBullet(const MovingBody* o) {
    return o->type == OBJECT_SIMPLE_BULLET || o->type == OBJECT_ACTION_BULLET;
}

int bulletCount(const GameManager& m) {
    // Enemy bullets are held in two places, the general object list and the controller's separate
    // simple bullets, so both are counted.
    return static_cast<int>(std::count_if(m.objects.begin(), m.objects.end(), isEnemyBullet) +
                            m.getSimpleBullets().size());
}

} // namespace

// ---- the frame loop -----------------------------------------------------------------------

void LevelRun::feed(HeadlessGame& game, const TouchStream::Event& event, TouchStream* recorded) {
    e2d::test::HeadlessApp& app = game.app();
    switch (event.phase) {
    case TouchStream::Phase::BEGAN:
        app.touchBegan(event.point);
        break;
    case TouchStream::Phase::MOVED:
        app.touchMoved(event.point);
        break;
    case TouchStream::Phase::ENDED:
        app.touchEnded(event.point);
        break;
    case TouchStream::Phase::CANCELLED:
        app.touchCancelled(event.point);
        break;
    }
    if (recorded) recorded->add(event);
}

void LevelRun::advance(HeadlessGame& game) const {
    if (settings_.realTime) {
        // Wall time only paces the tool; the game's own clock stays virtual.
        static auto next = std::chrono::steady_clock::now();
        // The deadline grows by a fixed 16,666 microseconds instead of being taken from the
        // current time, so a slow frame is made up by shorter waits after it.
        next += std::chrono::microseconds(1000000 / 60);
        std::this_thread::sleep_until(next);
    }
    if (settings_.draw) {
        game.app().advance(1);
        return;
    }
    // The director's frame without its drawing.
    e2d::Director& director = game.app().director();
    // The pool is cleared last, so objects autoreleased during the update or the scene change last
    // until the frame is over.
    director.getScheduler()->update(e2d::test::HeadlessApp::FRAME_SECONDS);
    director.applyPendingScene();
    e2d::AutoreleasePool::getInstance().clear();
}

void LevelRun::capture(HeadlessGame& game, int frame, Outcome& outcome) const {
    for (const auto& [at, path] : settings_.captures) {
        if (at == frame) save(game, path, outcome);
    }
}

void LevelRun::save(HeadlessGame& game, const std::string& path, Outcome& outcome) const {
    GameManager& m = *GameManager::getInstance();
    if (settings_.showHitBoxes && m.objectLayer) HitBoxOverlay::draw(*m.objectLayer, m);
    // Drawn once more with the overlay; a frame's drawing changes nothing in the game.
    if (game.app().saveFrame(path)) {
        ++outcome.capturesSaved;
    } else {
        e2d::logTagged("tools", "a frame could not be saved to %s", path.c_str());
    }
    // Removed again so that the boxes do not show in later frames. Clearing does nothing when no
    // overlay was drawn.
    if (m.objectLayer) HitBoxOverlay::clear(*m.objectLayer);
}

LevelRun::Outcome LevelRun::play(HeadlessGame& game, TouchStream* recorded) {
    Outcome outcome;
    // The controller keeps the last level's outcome until the next one ends;
    // the digests fold it in, so a run starts from a fresh process's values
    // whatever the process played before (a campaign plays many levels).
    GameManager& fresh = *GameManager::getInstance();
    fresh.isWin = false;
    fresh.result = ResultInfo{};
    GameLayer* layer = openLevel(game, settings_.galaxyId, settings_.level);
    if (!layer) return outcome;
    GameManager& m = *GameManager::getInstance();
    outcome.bossMaxHp = m.boss ? m.boss->hp : 0;
    Pilot pilot(settings_.pilot);
    StateHash trace;
    BulletCensus census;
    size_t nextReplayed = 0;
    int lastHp = m.craft->hp;

    for (int frame = 0; frame < settings_.maxFrames && m.state != STATE_ENDED; ++frame) {
        if (settings_.replay) {
            const auto& events = settings_.replay->events;
            // Events must be sorted by frame. Several for one frame are fed in order, but one
            // whose frame has already passed would not match again and would hold back everything
            // after it.
            for (; nextReplayed < events.size() && events[nextReplayed].frame == frame; ++nextReplayed) {
                feed(game, events[nextReplayed], recorded);
            }
        } else if (auto event = pilot.decide(frame, m, *layer)) {
            feed(game, *event, recorded);
        }
        advance(game);
        // This picture has no hit boxes and is not counted in capturesSaved, unlike those made
        // through save().
        if (frame == settings_.captureFrame && !settings_.capturePath.empty() &&
            !game.app().saveFrame(settings_.capturePath)) {
            e2d::logTagged("tools", "level %d-%d: frame %d not saved to %s", settings_.galaxyId, settings_.level,
                           frame, settings_.capturePath.c_str());
        }
        outcome.frames = frame + 1;
        // A frame that loses the craft still counts in frames but is left out of the measurements
        // and the trace.
        if (!m.craft) break;
        // The clamp makes a gain in hit points count as no hit. With hits of 5, a fall from 30 to
        // 20 in one frame counts as 2.
        outcome.hitsTaken += std::max(0, lastHp - m.craft->hp) / GameManager::HIT_DAMAGE;
        lastHp = m.craft->hp;
        census.watch(m);
        outcome.peakPressure = std::max(outcome.peakPressure, census.pressure());
        const int bullets = bulletCount(m);
        // Strictly greater keeps the first frame of a tie: with 40, 55 and 55 bullets in frames 0
        // to 2, peakFrame is 1.
        if (bullets > outcome.peakBullets) {
            outcome.peakBullets = bullets;
            outcome.peakFrame = frame;
            outcome.busiest = census.shares(m, layer->parser);
            if (!settings_.busiestCapture.empty()) save(game, settings_.busiestCapture, outcome);
        }
        capture(game, frame, outcome);
        trace.addController(m);
    }

    // ---- the outcome ----
    StateHash state;
    // The length goes in too, so that the digest also reflects how many frames it took to reach
    // the same end state.
    state.add(outcome.frames);
    state.addController(m);
    outcome.stateHash = state.value();
    outcome.traceHash = trace.value();
    outcome.finished = m.state == STATE_ENDED;
    // A run stopped by the frame limit is not a win, whatever isWin holds.
    outcome.won = outcome.finished && m.isWin;
    // Called off before the end: the clock as the HUD shows it.
    outcome.seconds = outcome.finished ? m.result.time : (m.hud ? m.hud->getTime() : 0);
    outcome.stars = m.result.stars;
    outcome.gold = m.result.gold;
    outcome.bonus = m.result.bonus;
    outcome.craftHp = m.craft ? m.craft->hp : 0;
    outcome.bossHp = m.boss ? m.boss->hp : 0;
    outcome.steps = m.turn;
    return outcome;
}

} // namespace kt_game_skyrift::tools
