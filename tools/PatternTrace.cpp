// PatternTrace: see the header. Sections: setting the field, one turn, trails.
#include "tools/PatternTrace.h"

#include <algorithm>
#include <unordered_set>

#include "data/CraftData.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "game/Boss.h"
#include "game/BossManager.h"
#include "game/BulletCommand.h"
#include "game/GameManager.h"
#include "game/SpaceCraft.h"
#include "tools/FieldObjects.h"

namespace kt_game_skyrift::tools {

namespace {

constexpr float STEP_SECONDS = 1.0f / 60.0f;
// Where the game layer's entry flight leaves the boss: this far below the top
// edge, plus half its height.
constexpr float BOSS_ENTRY_DROP = 110;
constexpr float SCREEN_WIDTH = 480;
constexpr float SCREEN_HEIGHT = 800;
// A craft the aim point can hold up: it takes every hit without ending anything.
constexpr int UNBREAKABLE_HP = 1 << 30;

GameManager& manager() {
    return *GameManager::getInstance();
}

} // namespace

// ---- setting the field ----------------------------------------------------------------

PatternTrace::PatternTrace(e2d::Node& objectLayer, const Settings& settings)
    : objectLayer_(objectLayer), settings_(settings) {}

PatternTrace::~PatternTrace() {
    manager().reset();
}

bool PatternTrace::begin(BulletMLParser* parser) {
    GameManager& m = manager();
    m.reset();
    m.objectLayer = &objectLayer_;

    CraftInfo craftInfo = CraftData::list.empty() ? CraftInfo{} : CraftData::list.begin()->second;
    craftInfo.HP = UNBREAKABLE_HP;
    SpaceCraft* craft = SpaceCraft::create(craftInfo, 1);
    Boss* boss = BossManager::createBoss(parser, settings_.bossId);
    if (!craft || !boss) {
        e2d::logTagged("tools", "pattern trace: %s cannot be built", craft ? "boss" : "craft");
        return false;
    }
    // The craft only stands for the aim point: it is not among the moving
    // objects, so it neither moves nor fires.
    craft->setPosition(settings_.aim);
    objectLayer_.addChild(craft);
    m.craft = craft;

    const float height = boss->getContentSize().height;
    bossHome_ = e2d::Vec2(SCREEN_WIDTH / 2, SCREEN_HEIGHT - height / 2 - BOSS_ENTRY_DROP);
    boss->setPosition(bossHome_);
    objectLayer_.addChild(boss, -1);
    m.addMovingObject(boss);
    m.boss = boss;
    m.state = STATE_PLAYING;
    m.turn = 0;
    return true;
}

// ---- one turn -------------------------------------------------------------------------

void PatternTrace::run() {
    for (int i = 0; i < settings_.turns; ++i) {
        step();
        recordTrails();
    }
    summary_.turns = settings_.turns;
    summary_.aliveAtEnd = static_cast<int>(live_.size());
    Boss* boss = manager().boss;
    summary_.patternFailed = boss && boss->runner && boss->runner->hasFailed();
}

void PatternTrace::step() {
    GameManager& m = manager();
    noted_.clear();
    // By index, re-reading the length: bullets fired during this walk move in it too.
    for (size_t i = 0; i < m.objects.size(); ++i) {
        MovingBody* object = m.objects[i];
        if (object->isAlive) {
            object->move(STEP_SECONDS);
        } else {
            noted_.push_back(object);
        }
    }
    m.flySimpleBullets();
    if (settings_.stillBoss && m.boss) m.boss->setPosition(bossHome_);
    for (MovingBody* object : noted_) {
        if (object != m.boss) m.takeOffField(object);
        m.removeMovingObject(object);
    }
    ++m.turn;
}

// ---- trails ---------------------------------------------------------------------------

// A trail is opened for each object the first time it is seen, in the order
// the controller took them in.
void PatternTrace::recordTrails() {
    GameManager& m = manager();
    std::unordered_set<uint32_t> present;
    int alive = 0;
    const uint32_t bossSerial = m.boss ? m.boss->serial() : 0;
    for (const FieldObject& object : fieldObjectsInOrder(m)) {
        if (m.boss && object.serial == bossSerial) continue;
        present.insert(object.serial);
        alive += object.isAlive ? 1 : 0;
        auto [it, fresh] = live_.try_emplace(object.serial, trails_.size());
        if (fresh) {
            trails_.push_back(Trail{object.type, m.turn, {}});
            ++summary_.fired;
        }
        trails_[it->second].points.push_back(object.position);
    }
    std::erase_if(live_, [&present](const auto& entry) { return !present.contains(entry.first); });
    summary_.maxAlive = std::max(summary_.maxAlive, alive);
}

} // namespace kt_game_skyrift::tools
