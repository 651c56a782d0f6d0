// GameManager: the controller of the level being played.
//
// It owns the physics world (used only to find boss-craft and boss-shot
// overlaps between sensor bodies), keeps every live moving object, runs the
// per-step loop (physics, hits, the craft's guns, enemy hits through the grid,
// moving and removing objects), decides win and loss, computes stars, gold and
// the time bonus, and saves the progress. The game layer drives it; the HUD
// shows what it reports; the pattern binding fires enemy bullets through it.
//
// The HUD and the game layer are optional as far as this class goes: every
// call on them is skipped when they are not attached, so the simulation also
// runs on its own (tests, benchmarks, tools).
#pragma once

#include <string>
#include <vector>

#include "data/LevelInfo.h"
#include "engine/base/Geometry.h"
#include "engine/ui/Widget.h"
#include "game/BulletPool.h"
#include "game/GameState.h"
#include "game/ObjectType.h"
#include "game/ResultInfo.h"
#include "online/IConnectionListener.h"

class b2World;
class BulletMLNode;
class BulletMLState;

namespace e2d {
class Node;
}

namespace kt_game_skyrift {

class Boss;
class BulletBatch;
class BulletRun;
class EnemyBullet;
class GameLayer;
class HUDLayer;
class MovingBody;
class MovingSprite;
class MyContactListener;
class Shot;
class SpaceCraft;

class GameManager : public IConnectionListener {
public:
    // Screen points per physics metre.
    static constexpr float PTM_RATIO = 32.0f;
    static constexpr int GRID_CELL_SIZE = 100;
    // A craft pressed against the boss loses hit points every this many steps.
    static constexpr int TOUCH_DAMAGE_PERIOD = 20;
    static constexpr int HIT_DAMAGE = 5;
    static constexpr float RESULT_DELAY = 3.0f;

    // Inline: the pattern runners ask it for the turn and the craft on every step.
    static GameManager* getInstance() {
        static GameManager instance;
        return &instance;
    }
    ~GameManager() override;
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    void init();
    void initPhysics();
    void addBoxBodyForSprite(MovingSprite* sprite);
    // Retains.
    void addMovingObject(MovingBody* object);
    // Releases the first occurrence, if any; always takes it out of the grid.
    void removeMovingObject(MovingBody* object);
    void addEnermyBullet(EnemyBullet* bullet);
    // Takes the state over (deleted here when no bullet is made). `origin` is the
    // pattern element that fired the bullet, kept on it (EnemyBullet::origin).
    void addEnermyBullet(ObjectType type, BulletMLState* state, const e2d::Vec2& position, double direction,
                         double speed, const std::string& texture, e2d::ui::TextureResType resType,
                         const BulletMLNode* origin = nullptr);
    void addShot(Shot* shot);
    // Takes the object out of the object layer (a bullet out of its run; a run
    // left empty goes too), not out of the list.
    void takeOffField(MovingBody* object);

    void start();
    void pause();
    void resume();
    void reset();
    void restart();
    void nextLevel();
    void endGame();
    void updateAfterWin(ResultInfo& result);
    void update(float dt);
    void checkCollision();
    void clearAllBullets();
    void clearAllObject();
    // The step of the pooled bullets alone: the dead ones leave, the others
    // move (the controller's step does this after moving its objects).
    void flySimpleBullets();

    // The score of a logged-in player's won level goes to the server, whose
    // reply decides the result (GameManagerOnline.cpp).
    void sendScoreToServer();
    void onResponse(const char* event, int error, const char* message, e2d::ValueMap values) override;
    void onFailed(const char* event, long code, const char* message) override;

    // Stars, gold and time bonus of an offline win against the level's star
    // times; the result's time must be set. Losses keep everything at 0.
    static void applyOfflineRules(ResultInfo& result, const LevelInfo& level);
    static int starsForTime(int time, const std::vector<int>& timeStar);
    // rate * (twoStarTime - time) in single precision, halves away from zero.
    static int timeBonus(int stars, int time, int twoStarTime);

    GameState state = STATE_READY;
    // The layer holding every moving object; null between levels.
    e2d::Node* objectLayer = nullptr;
    HUDLayer* hud = nullptr;
    GameLayer* gameLayer = nullptr;
    b2World* world = nullptr;
    SpaceCraft* craft = nullptr;
    Boss* boss = nullptr;
    int turn = 0;
    float rank = 0;
    bool isWin = false;
    int contactTicks = 0;
    ResultInfo result;
    // Every live moving object, each retained once, but the simple bullets.
    std::vector<MovingBody*> objects;
    MyContactListener* contactListener = nullptr;

    // The simple bullets of the field, drawn by one node in the object layer.
    const BulletPool& getSimpleBullets() const { return simpleBullets_; }

private:
    GameManager();

    void syncBodiesToSprites();
    // False when the contact ended the level.
    bool applyContacts();
    // False when the shot ended the level.
    bool shotHit(Shot* shot);
    bool bossTouch(SpaceCraft* touchingCraft);
    // Damages the craft; false (and the level ends) when it is destroyed.
    bool damageCraft(int damage);
    void moveObjects(float dt);
    void prefetchAhead(size_t index) const;
    // Marks the object to leave the layer, the grid and `objects` at removeNoted().
    void noteForRemoval(MovingBody* object);
    void removeNoted();
    // Takes the noted objects out of `objects` at the places the step's walk
    // found them, without reading the objects the list keeps; false (and
    // nothing changed) when those places do not account for every noting.
    bool dropWalkRemovals();
    void destroyBody(MovingBody* object);
    void addSimpleBullet(const e2d::Vec2& position, double direction, double speed, const std::string& texture,
                         e2d::ui::TextureResType resType, const BulletMLNode* origin);
    // Empties the pool and takes its node off the field.
    void clearSimpleBullets();
    // The craft's enemies of its cell in the order the grid filed them: the
    // grid's objects and the pooled bullets that hit, merged by their filings.
    // False when a hit ended the level.
    bool hitCraftFromCell();
    // Puts the bullet on the field: in the object layer's draw order after
    // every object added so far.
    void putOnField(EnemyBullet* bullet);
    // Marks the bullet to leave its run with the others marked in this step.
    void markLeavingRun(EnemyBullet* bullet);
    void closeMarkedRuns();
    LevelInfo currentLevel() const;
    // Registers with the connection unless already registered.
    void listenToServer();
    void showScoreFailure(const char* text);

    // A score was sent and its answer has not come yet; other answers are ignored.
    bool awaitingScore_ = false;

    // Reused every step so that a step allocates nothing once warmed up.
    std::vector<MovingBody*> noted_;
    std::vector<e2d::Node*> leaving_;
    std::vector<MovingBody*> released_;
    std::vector<MovingBody*> cellObjects_;
    // Runs that have bullets marked to leave at the end of the step.
    std::vector<BulletRun*> markedRuns_;
    // The places in `objects` of the objects the last walk skipped as noted or
    // noted itself, in order, and whether they can be trusted: no object was
    // met twice in the walk and `objects` lost nothing during it.
    std::vector<size_t> walkRemovals_;
    bool walkRemovalsHold_ = false;
    // Numbers the walks, so that an object met twice in one walk is told.
    unsigned walk_ = 0;

    BulletPool simpleBullets_;
    // Retained; in the object layer while the pool has bullets.
    BulletBatch* batch_ = nullptr;
    // The last serial handed to an object or a pooled bullet.
    uint32_t serials_ = 0;
    std::vector<uint32_t> poolCandidates_;
    std::vector<uint32_t> poolHits_;
};

} // namespace kt_game_skyrift
