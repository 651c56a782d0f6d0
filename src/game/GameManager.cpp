// GameManager: the controller of the level being played.
#include "game/GameManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <box2d/box2d.h>

#include "bulletml/BulletMLState.h"
#include "data/AppConst.h"
#include "data/GalaxyData.h"
#include "data/LevelData.h"
#include "data/ResultRules.h"
#include "data/UserInfo.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "game/ActionBullet.h"
#include "game/BattleFeedback.h"
#include "game/Boss.h"
#include "game/BulletRun.h"
#include "game/EnemyBullet.h"
#include "game/GameLayer.h"
#include "game/HUDLayer.h"
#include "game/MyContactListener.h"
#include "game/Shot.h"
#include "game/SimpleBullet.h"
#include "game/SpaceCraft.h"
#include "game/SpatialManager.h"
#include "online/AppConnection.h"
#include "ui/kit/SceneNavigator.h"
#include "ui/kit/VisibleRect.h"

namespace kt_game_skyrift {

namespace {

constexpr float DEGREES_TO_RADIANS = 0.017453292f;
// The design size, for a controller built before any view exists (tools, benchmarks).
constexpr e2d::Size DESIGN_SIZE{480, 800};

MovingSprite* spriteOf(b2Fixture* fixture) {
    return reinterpret_cast<MovingSprite*>(fixture->GetBody()->GetUserData().pointer);
}

void filterFor(ObjectType type, b2Filter& filter) {
    switch (type) {
    case OBJECT_CRAFT:
        filter.categoryBits = 0x0008;
        filter.maskBits = 0x0001;
        break;
    case OBJECT_BOSS:
        filter.categoryBits = 0x0001;
        filter.maskBits = 0x0018;
        break;
    case OBJECT_SHOT:
        filter.categoryBits = 0x0010;
        filter.maskBits = 0x0001;
        break;
    default:
        filter.categoryBits = 0x0001;
        filter.maskBits = 0xFFFF;
        break;
    }
}

bool isEnemy(ObjectType type) {
    return type == OBJECT_BOSS || type == OBJECT_SIMPLE_BULLET || type == OBJECT_ACTION_BULLET;
}

GalaxyScoreInfo& scoreInfoOf(int galaxyId) {
    auto& slot = UserInfo::getInstance()->scoreInfos[galaxyId];
    if (!slot) {
        slot = std::make_shared<GalaxyScoreInfo>();
        slot->galaxyId = galaxyId;
    }
    return *slot;
}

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
}

void GameManager::init() {
    e2d::Size size = VisibleRect::getVisibleRect().size;
    if (size.width <= 0 || size.height <= 0) size = DESIGN_SIZE;
    SpatialManager::getInstance()->init(size, GRID_CELL_SIZE);
    initPhysics();
    listenToServer();
}

void GameManager::initPhysics() {
    world = new b2World(b2Vec2(0, 0));
    world->SetAllowSleeping(false);
    contactListener = new MyContactListener();
    world->SetContactListener(contactListener);
}

// ---------------------------------------------------------------- objects

void GameManager::addBoxBodyForSprite(MovingSprite* sprite) {
    if (sprite->body) destroyBody(sprite);
    b2BodyDef bodyDef;
    // Only boss-craft and boss-shot pairs ever touch, so the boss alone needs a
    // dynamic body for those contacts to be found; the craft and the shots are
    // static. Bodies never move by physics (each step places them), and a
    // static body is no island of its own for the world step to solve, which
    // with a shot each was most of the step's physics. The same contacts begin
    // and end as between dynamic bodies.
    const bool touchesOnlyTheBoss = sprite->type == OBJECT_SHOT || sprite->type == OBJECT_CRAFT;
    bodyDef.type = touchesOnlyTheBoss ? b2_staticBody : b2_dynamicBody;
    bodyDef.position.Set(sprite->getPositionX() / PTM_RATIO, sprite->getPositionY() / PTM_RATIO);
    bodyDef.angle = 0;
    bodyDef.userData.pointer = reinterpret_cast<uintptr_t>(sprite);
    b2Body* body = world->CreateBody(&bodyDef);

    // A box without area has no mass and Box2D refuses it; a picture that failed
    // to load still gets a tiny body so the object keeps working.
    const e2d::Size size = sprite->getContentSize();
    const float halfWidth = std::max(size.width / PTM_RATIO / 2, 0.01f);
    const float halfHeight = std::max(size.height / PTM_RATIO / 2, 0.01f);
    b2PolygonShape box;
    box.SetAsBox(halfWidth, halfHeight);
    box.m_radius = 0.01f;
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 10.0f;
    fixture.friction = 0.2f;
    fixture.restitution = 0.0f;
    fixture.isSensor = true;
    filterFor(sprite->type, fixture.filter);
    body->CreateFixture(&fixture);
    sprite->body = body;
}

void GameManager::addMovingObject(MovingBody* object) {
    object->reference().retain();
    objects.push_back(object);
}

void GameManager::removeMovingObject(MovingBody* object) {
    walkRemovalsHold_ = false;
    SpatialManager::getInstance()->removeObject(object);
    const auto found = std::find(objects.begin(), objects.end(), object);
    if (found == objects.end()) return;
    objects.erase(found);
    object->reference().release();
}

// A bullet added to the layer as a child would be drawn after every child of
// z 0 or below; it joins the run drawn there, or a new run if something else
// is drawn there.
void GameManager::putOnField(EnemyBullet* bullet) {
    const std::vector<e2d::Node*>& drawn = objectLayer->getChildren();
    auto place = drawn.end();
    while (place != drawn.begin() && (*(place - 1))->getLocalZOrder() > 0)
        --place;
    BulletRun* run = place != drawn.begin() ? dynamic_cast<BulletRun*>(*(place - 1)) : nullptr;
    if (run == nullptr) {
        run = BulletRun::create();
        objectLayer->addChild(run);
    }
    run->add(bullet);
}

void GameManager::addEnermyBullet(EnemyBullet* bullet) {
    if (objectLayer == nullptr || bullet == nullptr) return;
    putOnField(bullet);
    addMovingObject(bullet);
}

void GameManager::addEnermyBullet(ObjectType type, BulletMLState* state, const e2d::Vec2& position,
                                  double direction, double speed, const std::string& texture,
                                  e2d::ui::TextureResType resType) {
    if (objectLayer == nullptr || (type != OBJECT_SIMPLE_BULLET && type != OBJECT_ACTION_BULLET)) {
        delete state;
        return;
    }
    static const std::string noTexture;
    EnemyBullet* bullet = nullptr;
    if (type == OBJECT_SIMPLE_BULLET) {
        delete state;
        const std::string& picture =
            texture.empty() ? (boss ? boss->simpleBulletTexture : noTexture) : texture;
        bullet = SimpleBullet::create(position, direction, speed, picture.c_str(), resType);
    } else {
        const std::string& picture =
            texture.empty() ? (boss ? boss->actionBulletTexture : noTexture) : texture;
        bullet = ActionBullet::create(state, position, direction, speed, picture.c_str(), resType);
    }
    if (bullet == nullptr) return;
    putOnField(bullet);
    addMovingObject(bullet);
}

void GameManager::addShot(Shot* shot) {
    if (objectLayer == nullptr || shot == nullptr) return;
    objectLayer->addChild(shot);
    addMovingObject(shot);
    addBoxBodyForSprite(shot);
}

void GameManager::takeOffField(MovingBody* object) {
    if (MovingSprite* sprite = object->asSprite()) {
        if (sprite->getParent()) sprite->removeFromParentAndCleanup(true);
        return;
    }
    EnemyBullet* bullet = object->asEnemyBullet();
    BulletRun* run = bullet->getRun();
    if (run == nullptr) return;
    run->retain();
    run->remove(bullet);
    if (run->empty() && run->getParent() != nullptr) run->removeFromParentAndCleanup(true);
    run->release();
}

void GameManager::noteForRemoval(MovingBody* object) {
    ++object->pendingRemovals_;
    noted_.push_back(object);
}

// What removeMovingObject does for each noted object, for all of them at once:
// out of the grid, the first occurrence of each out of `objects` in one pass
// that keeps the order of the rest, out of the layer and the bullet runs (runs
// left empty go too); the list's references go last. An object the layer or a
// run alone held may be gone after they let go, so nothing touches the noted
// objects after that.
void GameManager::removeNoted() {
    if (noted_.empty()) {
        walkRemovalsHold_ = false;
        return;
    }
    SpatialManager* grid = SpatialManager::getInstance();
    for (MovingBody* object : noted_)
        grid->removeObject(object);
    if (!dropWalkRemovals()) {
        size_t kept = 0;
        for (MovingBody* object : objects) {
            if (object->pendingRemovals_ > 0) {
                --object->pendingRemovals_;
                released_.push_back(object);
                continue;
            }
            objects[kept++] = object;
        }
        objects.resize(kept);
    }
    leaving_.clear();
    for (MovingBody* object : noted_) {
        // Noted more times than it was listed: nothing more is owed.
        object->pendingRemovals_ = 0;
        if (EnemyBullet* bullet = object->asEnemyBullet()) {
            markLeavingRun(bullet);
            continue;
        }
        MovingSprite* sprite = object->asSprite();
        if (objectLayer != nullptr && sprite->getParent() == objectLayer) leaving_.push_back(sprite);
    }
    for (MovingBody* object : noted_) {
        MovingSprite* sprite = object->asSprite();
        if (sprite && sprite->getParent() != nullptr && sprite->getParent() != objectLayer)
            takeOffField(sprite);
    }
    noted_.clear();
    closeMarkedRuns();
    if (!leaving_.empty()) objectLayer->removeChildren(leaving_, true);
    for (MovingBody* object : released_)
        object->reference().release();
    released_.clear();
}

// The walk's places are used when each names a different object noted exactly
// once and there are as many as notings: then they are the noted objects
// themselves, each listed once (the walk met no object twice), which is what
// the pass over every object would find, without reading the thousands kept
// (that pass waited for memory on every one of them).
bool GameManager::dropWalkRemovals() {
    const bool hold = walkRemovalsHold_;
    walkRemovalsHold_ = false;
    if (!hold || walkRemovals_.empty() || walkRemovals_.size() != noted_.size()) return false;
    // Each place claims its object (-1), so that a second claim of it fails.
    size_t claimed = 0;
    for (; claimed < walkRemovals_.size(); ++claimed) {
        const size_t place = walkRemovals_[claimed];
        if (place >= objects.size() || (claimed > 0 && place <= walkRemovals_[claimed - 1]) ||
            objects[place]->pendingRemovals_ != 1)
            break;
        objects[place]->pendingRemovals_ = -1;
    }
    if (claimed < walkRemovals_.size()) {
        for (size_t i = 0; i < claimed; ++i)
            objects[walkRemovals_[i]]->pendingRemovals_ = 1;
        return false;
    }
    // The stretches between the places close up as whole blocks.
    auto kept = objects.begin() + static_cast<std::ptrdiff_t>(walkRemovals_.front());
    for (size_t r = 0; r < walkRemovals_.size(); ++r) {
        const auto gone = objects.begin() + static_cast<std::ptrdiff_t>(walkRemovals_[r]);
        released_.push_back(*gone);
        const auto stretchEnd = r + 1 < walkRemovals_.size()
                                    ? objects.begin() + static_cast<std::ptrdiff_t>(walkRemovals_[r + 1])
                                    : objects.end();
        kept = std::copy(gone + 1, stretchEnd, kept);
    }
    objects.erase(kept, objects.end());
    return true;
}

void GameManager::markLeavingRun(EnemyBullet* bullet) {
    BulletRun* run = bullet->getRun();
    if (run == nullptr) return;
    if (!run->hasMarked()) markedRuns_.push_back(run);
    run->markLeaving(bullet);
}

// Runs left empty leave the object layer with the step's other leavers
// (`leaving_`); one elsewhere leaves its parent at once.
void GameManager::closeMarkedRuns() {
    for (BulletRun* run : markedRuns_) {
        run->removeMarked();
        if (!run->empty() || run->getParent() == nullptr) continue;
        if (objectLayer != nullptr && run->getParent() == objectLayer) {
            leaving_.push_back(run);
        } else {
            run->removeFromParentAndCleanup(true);
        }
    }
    markedRuns_.clear();
}

void GameManager::destroyBody(MovingBody* object) {
    MovingSprite* sprite = object->asSprite();
    if (sprite == nullptr || sprite->body == nullptr) return;
    world->DestroyBody(sprite->body);
    sprite->body = nullptr;
}

// ---------------------------------------------------------------- the step

void GameManager::update(float dt) {
    if (state != STATE_PLAYING) return;
    world->Step(dt, 10, 10);
    syncBodiesToSprites();
    if (state == STATE_PLAYING) {
        if (!applyContacts()) return;
        if (craft) craft->fire();
        checkCollision();
    }
    moveObjects(dt);
    removeNoted();
    ++turn;
}

void GameManager::syncBodiesToSprites() {
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        auto* sprite = reinterpret_cast<MovingSprite*>(body->GetUserData().pointer);
        if (sprite == nullptr) continue;
        const b2Vec2 at(sprite->getPositionX() / PTM_RATIO, sprite->getPositionY() / PTM_RATIO);
        body->SetTransform(at, -sprite->getRotation() * DEGREES_TO_RADIANS);
    }
}

bool GameManager::applyContacts() {
    // By index: ending the level destroys bodies, which erases records.
    const std::vector<MyContact>& contacts = contactListener->contacts;
    for (size_t i = 0; i < contacts.size(); ++i) {
        MovingSprite* a = spriteOf(contacts[i].fixtureA);
        MovingSprite* b = spriteOf(contacts[i].fixtureB);
        if (a == nullptr || b == nullptr) continue;
        bool goOn = true;
        if (a->type == OBJECT_BOSS && b->type == OBJECT_SHOT) {
            goOn = shotHit(static_cast<Shot*>(b));
        } else if (a->type == OBJECT_SHOT && b->type == OBJECT_BOSS) {
            goOn = shotHit(static_cast<Shot*>(a));
        } else if (a->type == OBJECT_BOSS && b->type == OBJECT_CRAFT) {
            goOn = bossTouch(static_cast<SpaceCraft*>(b));
        } else if (a->type == OBJECT_CRAFT && b->type == OBJECT_BOSS) {
            goOn = bossTouch(static_cast<SpaceCraft*>(a));
        }
        if (!goOn) return false;
    }
    return true;
}

bool GameManager::shotHit(Shot* shot) {
    BattleFeedback::shotLanded(objectLayer, *shot);
    shot->destroy();
    shot->isAlive = false;
    if (boss == nullptr) return true;
    const int bossHp = boss->beDamaged(shot->damage);
    if (hud) hud->updateBossHP(bossHp);
    if (bossHp > 0) return true;
    state = STATE_ENDED;
    boss->destroy();
    isWin = true;
    endGame();
    return false;
}

bool GameManager::bossTouch(SpaceCraft* touchingCraft) {
    if (!touchingCraft->isTouchingBoss) {
        touchingCraft->isTouchingBoss = true;
        contactTicks = 0;
    } else {
        ++contactTicks;
    }
    if (contactTicks % TOUCH_DAMAGE_PERIOD != 0) return true;
    return damageCraft(HIT_DAMAGE);
}

bool GameManager::damageCraft(int damage) {
    if (craft == nullptr) return true;
    const int craftHp = craft->beDamaged(damage);
    if (hud) hud->updateCraftHP(craftHp);
    if (craftHp > 0) return true;
    state = STATE_ENDED;
    craft->destroy();
    isWin = false;
    endGame();
    return false;
}

void GameManager::checkCollision() {
    if (craft == nullptr) return;
    SpatialManager::getInstance()->getObjectsInCell(craft->cellId, cellObjects_);
    for (MovingBody* object : cellObjects_) {
        if (object == nullptr || !object->isAlive || !isEnemy(object->type)) continue;
        if (!object->checkCollision(craft)) {
            if (object->type == OBJECT_ACTION_BULLET) object->isOverlapping = false;
            continue;
        }
        if (object->type == OBJECT_SIMPLE_BULLET) {
            // Out of the grid now, out of the layer and the list with the step's
            // other leavers: the walk below passes over it.
            SpatialManager::getInstance()->removeObject(object);
            noteForRemoval(object);
        } else if (object->type == OBJECT_ACTION_BULLET) {
            // Once per continuous overlap; the bullet stays in play.
            if (object->isOverlapping) continue;
            object->isOverlapping = true;
        }
        if (!damageCraft(HIT_DAMAGE)) return;
    }
}

// Asks for the cache lines a move touches of the objects a few places ahead:
// objects are separate allocations, and with thousands of them on the field a
// crowded step otherwise mostly waits for memory. A move reads most of a
// bullet's lines; an action bullet also wakes its runner's impl, whose address
// is read from a bullet asked for earlier.
[[gnu::always_inline]] inline void GameManager::prefetchAhead(size_t index) const {
    constexpr size_t AHEAD = 8;
    constexpr size_t RUNNER_AHEAD = 4;
    if (index + RUNNER_AHEAD < objects.size()) {
        const MovingBody* soon = objects[index + RUNNER_AHEAD];
        if (soon->shape_ == MovingBody::Shape::ACTION_BULLET)
            static_cast<const ActionBullet*>(soon)->runner->prefetch();
    }
    if (index + AHEAD >= objects.size()) return;
    // By address alone (reading the object here would wait for it): a bullet's
    // moving state starts a reference count after its allocation does, and the
    // rest of the bullet follows it. An action bullet takes 232 bytes, its
    // runner's flags and heading sines near the end: allocations are only
    // 16-byte aligned, so it spans up to five lines, and each is asked for.
    const char* next = reinterpret_cast<const char*>(objects[index + AHEAD]);
    __builtin_prefetch(next - 16);
    __builtin_prefetch(next + 48);
    __builtin_prefetch(next + 112);
    __builtin_prefetch(next + 176);
    __builtin_prefetch(next + 215);
}

void GameManager::moveObjects(float dt) {
    const MovingBody::Field field = MovingBody::Field::current();
    // Where the leavers are is noted on the way, for removeNoted().
    if (++walk_ == 0) ++walk_;
    walkRemovals_.clear();
    walkRemovalsHold_ = true;
    // The length is read again on every turn: bullets fired in this walk move in it too.
    for (size_t i = 0; i < objects.size(); ++i) {
        prefetchAhead(i);
        MovingBody* object = objects[i];
        if (object->walkMark_ == walk_) walkRemovalsHold_ = false;
        object->walkMark_ = walk_;
        // Hit and taken out by this step's collision check.
        if (object->pendingRemovals_ > 0) {
            walkRemovals_.push_back(i);
            continue;
        }
        if (object->isAlive) {
            // The bullets, by far the most of the list, as their move() would.
            switch (object->shape_) {
            case MovingBody::Shape::SIMPLE_BULLET:
                static_cast<SimpleBullet*>(object)->flyIn(field);
                break;
            case MovingBody::Shape::ACTION_BULLET:
                static_cast<ActionBullet*>(object)->flyIn(field);
                break;
            case MovingBody::Shape::OTHER:
                object->move(dt);
                break;
            }
            continue;
        }
        if (object->type == OBJECT_SHOT) destroyBody(object);
        if (object->type == OBJECT_BOSS) continue;
        noteForRemoval(object);
        walkRemovals_.push_back(i);
    }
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

void GameManager::resume() {
    state = STATE_PLAYING;
    if (gameLayer) gameLayer->startUpdate(gameLayer->updateInterval);
    if (hud) hud->resumeTimer();
    if (boss) boss->resume();
}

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

// ---------------------------------------------------------------- the end

void GameManager::endGame() {
    e2d::log("------GameManager::endGame");
    if (hud) hud->stopTimer();
    if (gameLayer) {
        gameLayer->exitSlowMode();
        gameLayer->playBGM(false);
    }
    clearAllBullets();
    BattleFeedback::levelEnded(isWin);

    const LevelInfo level = currentLevel();
    result = ResultInfo();
    result.isWin = isWin;
    result.time = hud ? hud->getTime() : 0;
    result.galaxyId = level.galaxyId;
    result.level = level.level;
    e2d::log("---------- GameManager::END GAME time = %d, %d, %d", result.time, result.galaxyId,
             result.level);

    if (isWin && UserInfo::getInstance()->loggedIn) {
        // The result comes with the server's answer (onResponse).
        if (!gameLayer) return sendScoreToServer();
        gameLayer->runAction(e2d::Sequence::create(e2d::DelayTime::create(RESULT_DELAY),
                                                   e2d::CallFunc::create([this] { sendScoreToServer(); })));
        return;
    }
    if (isWin) {
        applyOfflineRules(result, level);
        updateAfterWin(result);
    }
    if (gameLayer) gameLayer->showResult(result, RESULT_DELAY);
}

int GameManager::starsForTime(int time, const std::vector<int>& timeStar) {
    return ResultRules::starsForTime(time, timeStar);
}

int GameManager::timeBonus(int stars, int time, int twoStarTime) {
    return ResultRules::timeBonus(stars, time, twoStarTime, AppConst::BONUS_RATE);
}

void GameManager::applyOfflineRules(ResultInfo& outcome, const LevelInfo& level) {
    outcome.gold = outcome.bonus = outcome.stars = 0;
    if (!outcome.isWin) return;
    outcome.gold = level.gold;
    if (level.time_star.size() < 3) {
        e2d::logTagged("game", "GameManager: level %d-%d has %zu star times, needs 3; no stars",
                       level.galaxyId, level.level, level.time_star.size());
        return;
    }
    outcome.stars = starsForTime(outcome.time, level.time_star);
    outcome.bonus = timeBonus(outcome.stars, outcome.time, level.time_star[1]);
}

void GameManager::updateAfterWin(ResultInfo& won) {
    e2d::log("-------- GameManager::updateAfterWin");
    UserInfo* user = UserInfo::getInstance();
    const int g = won.galaxyId;
    const int l = won.level;
    // Saved with the level's progress below, in one flush: the reward and the
    // cleared level reach the disk together or not at all.
    user->gold += won.gold + won.bonus;
    user->updateBestTimeAndStar(g, l, won.time, won.stars);

    const int maxLevel = AppConst::MAX_LEVEL_OF_GALAXY;
    if (g == user->galaxyId && l == scoreInfoOf(g).currentLevel + 1 && l <= maxLevel) {
        const Galaxy galaxy = GalaxyData::getGalaxy(g);
        if (l == galaxy.unlockNext) {
            if (user->galaxyId < AppConst::NUM_OF_GALAXY) {
                e2d::log("---------------- GameManager::unlock next galaxy");
                user->galaxyId += 1;
                scoreInfoOf(user->galaxyId).currentLevel = 0;
            } else {
                AppConst::IS_COMPLETE_ALL_LEVELS = true;
            }
        }
    }
    GalaxyScoreInfo& played = scoreInfoOf(g);
    if (l <= maxLevel && played.currentLevel < maxLevel && l == played.currentLevel + 1)
        played.currentLevel += 1;

    user->saveGold(false);
    user->saveCurrentGalaxy(false);
    user->saveScoreInfo(true);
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
}

void GameManager::clearAllObject() {
    e2d::log("ClearAllObject: before: %d", static_cast<int>(objects.size()));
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
