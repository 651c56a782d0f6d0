// GameManager: the controller of the level being played: its life cycle, its states (start,
// pause, resume, reset, restart, the next level) and clearing the field. Adding and removing
// objects is in GameManagerField.cpp, the step in GameManagerStep.cpp, the end of a level and
// its score in GameManagerScore.cpp, the server calls in GameManagerOnline.cpp.
#include "game/GameManager.h"

#include "data/AppConst.h"
#include "data/LevelData.h"
#include "data/UserInfo.h"
#include "engine/base/Log.h"
#include "game/Boss.h"
#include "game/BulletBatch.h"
#include "game/GameLayer.h"
#include "game/HUDLayer.h"
#include "game/MyContactListener.h"
#include "game/SimpleBullet.h"
#include "game/SpaceCraft.h"
#include "online/AppConnection.h"
#include "ui/kit/SceneNavigator.h"
#include "ui/kit/VisibleRect.h"

namespace kt_game_skyrift {

namespace {

// The design size, for a controller built before any view exists (tools, benchmarks).
constexpr e2d::Size DESIGN_SIZE{480, 800};

// The galaxy's highest cleared level, without adding a record for a galaxy the
// profile does not know (a level being played counts as reached).
int clearedLevelsOf(int galaxyId, int playedLevel) {
    const auto& scores = UserInfo::getInstance()->scoreInfos;
    const auto found = scores.find(galaxyId);
    return (found != scores.end() && found->second) ? found->second->currentLevel : playedLevel;
}

} // namespace

// ---------------------------------------------------------------- life cycle

GameManager::GameManager() {
    init();
}

GameManager::~GameManager() {
    e2d::log("GameManager::~GameManager");
    delete world;
    world = nullptr;
    delete contactListener;
    contactListener = nullptr;
    if (AppConnection::hasInstance()) AppConnection::getInstance()->removeListener(this);
    for (MovingBody* object : objects)
        object->reference().release();
    objects.clear();
    e2d::safeRelease(batch_);
}

// An empty visible rectangle would give the grid no area, so the design size stands in for it.
void GameManager::init() {
    e2d::Size size = VisibleRect::getVisibleRect().size;
    if (size.width <= 0 || size.height <= 0) size = DESIGN_SIZE;
    SpatialManager::getInstance()->init(size, GRID_CELL_SIZE);
    initPhysics();
    listenToServer();
}

void GameManager::initPhysics() {
    world = new b2World(b2Vec2(0, 0));
    // Bodies are placed by SetTransform and have no velocity of their own, so Box2D would soon put
    // them to sleep, and contacts between sleeping bodies are not updated.
    world->SetAllowSleeping(false);
    contactListener = new MyContactListener();
    world->SetContactListener(contactListener);
}

// ---------------------------------------------------------------- states

void GameManager::start() {
    state = STATE_PLAYING;
    turn = 0;
    if (hud) hud->startTimer();
    if (gameLayer) gameLayer->startUpdate(gameLayer->updateInterval);
}

void GameManager::pause() {
    e2d::log("---------- GameManager::pause");
    state = STATE_PAUSED;
    if (gameLayer) gameLayer->stopUpdate();
    if (hud) hud->pauseTimer();
    if (boss) boss->pause();
}

// Sets the playing state whatever came before, so it is meant for a paused level only. Unlike
// start, it keeps the turn count.
void GameManager::resume() {
    state = STATE_PLAYING;
    if (gameLayer) gameLayer->startUpdate(gameLayer->updateInterval);
    if (hud) hud->resumeTimer();
    if (boss) boss->resume();
}

// The schedule and timer are stopped and the objects cleared while the pointers are still set;
// only then are they dropped. The layers are not deleted here.
void GameManager::reset() {
    state = STATE_READY;
    turn = 0;
    isWin = false;
    contactTicks = 0;
    if (gameLayer) gameLayer->stopUpdate();
    if (hud) hud->stopTimer();
    clearAllObject();
    craft = nullptr;
    boss = nullptr;
    hud = nullptr;
    objectLayer = nullptr;
    gameLayer = nullptr;
}

void GameManager::restart() {
    LevelInfo level = currentLevel();
    reset();
    SceneNavigator::current()->showGameScene(level);
}

void GameManager::nextLevel() {
    const LevelInfo played = currentLevel();
    const int g = played.galaxyId;
    const int l = played.level;
    e2d::log("========= GameManager::next level : gid = %d, lvid = %d", g, l);
    int nextGalaxy = g;
    int next = 1;
    if (l < AppConst::MAX_LEVEL_OF_GALAXY) {
        next = std::min(l, clearedLevelsOf(g, l)) + 1;
        e2d::log("--------------- GameManager :: next level 1");
    } else if (g < UserInfo::getInstance()->galaxyId) {
        nextGalaxy = g + 1;
        e2d::log("--------------- GameManager :: next level 2");
    } else {
        e2d::log("--------------- GameManager :: next level 3");
        return;
    }
    LevelInfo level;
    // A next level that cannot be played leaves the player on the result screen.
    if (!LevelData::readLevelInfo(level, nextGalaxy, next)) return;
    reset();
    SceneNavigator::current()->showGameScene(level);
}

LevelInfo GameManager::currentLevel() const {
    return gameLayer ? gameLayer->levelInfo : LevelInfo();
}

void GameManager::clearAllBullets() {
    for (MovingBody* object : objects) {
        object->isAlive = false;
        if (object->type == OBJECT_SHOT) destroyBody(object);
        if (object->type == OBJECT_SHOT || object->type == OBJECT_SIMPLE_BULLET ||
            object->type == OBJECT_ACTION_BULLET) {
            if (object->pendingRemovals_ == 0) noteForRemoval(object);
        }
    }
    removeNoted();
    clearSimpleBullets();
}

void GameManager::clearAllObject() {
    e2d::log("ClearAllObject: before: %d", static_cast<int>(objects.size() + simpleBullets_.size()));
    clearSimpleBullets();
    SpatialManager::getInstance()->reset();
    contactListener->Clear();
    leaving_.clear();
    for (MovingBody* object : objects) {
        object->isAlive = false;
        if (object->type == OBJECT_SHOT || object->type == OBJECT_BOSS) destroyBody(object);
        if (EnemyBullet* bullet = object->asEnemyBullet()) {
            markLeavingRun(bullet);
        } else {
            takeOffField(object);
        }
    }
    closeMarkedRuns();
    for (e2d::Node* run : leaving_)
        run->removeFromParentAndCleanup(true);
    leaving_.clear();
    if (craft) {
        destroyBody(craft);
        takeOffField(craft);
    }
    for (MovingBody* object : objects)
        object->reference().release();
    objects.clear();
    EnemyBullet::forgetLooks();
}

} // namespace kt_game_skyrift
