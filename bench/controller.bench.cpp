// One play-controller step with thousands of live enemy bullets: half straight
// simple bullets, half action bullets whose pattern keeps turning them, a boss
// and a craft with physics bodies, the craft's guns firing at the boss. The
// bullet count is topped up between steps (outside the timing) as bullets leave
// the screen. The "allocs" counter is the number of heap allocations per timed
// step; the runner's turning ramps are the only per-step allocations the object
// model asks for.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "bulletml/BulletMLParser.h"
#include "bulletml/BulletMLParserTinyXML.h"
#include "bulletml/BulletMLState.h"
#include "data/BossData.h"
#include "data/BulletData.h"
#include "data/UserInfo.h"
#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/Boss.h"
#include "game/BossManager.h"
#include "game/GameManager.h"
#include "game/MovingSprite.h"
#include "game/SpaceCraft.h"

namespace {

std::atomic<long long> allocations{0};

} // namespace

// Counting replacements of the global allocation functions; GCC cannot see that
// these pair malloc with free themselves.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace kt_game_skyrift {
namespace {

constexpr const char* BULLET_FRAME = "bench_bullet.png";
constexpr float STEP = 1.0f / 60.0f;

// Each action bullet turns 30 degrees every 20 turns for as long as the run lasts.
constexpr const char* PATTERN = R"(<?xml version="1.0" ?>
<bulletml type="vertical">
  <action label="top"><wait>1</wait></action>
  <action label="weave">
    <repeat><times>1000000</times><action>
      <changeDirection><direction type="relative">30</direction><term>20</term></changeDirection>
      <wait>20</wait>
    </action></repeat>
  </action>
</bulletml>)";

void quietLog(const std::string&) {}

void setUpEngineOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    e2d::setLogSink(quietLog);
    e2d::UserDefault::getInstance().setFilePath("/tmp/skyrift-bench-store.xml");
    e2d::Director::getInstance()->setView(e2d::View::create("bench"));
    e2d::Image image;
    if (image.initWithRawData(8, 8)) {
        e2d::Texture2D* texture = e2d::Texture2D::createWithImage(image);
        e2d::SpriteFrameCache::getInstance().addSpriteFrame(
            e2d::SpriteFrame::createWithTexture(texture, e2d::Rect(0, 0, 8, 8)), BULLET_FRAME);
    }
    BulletInfo gun;
    gun.id = 1;
    gun.textureId = 1;
    gun.speed = {8};
    gun.damage = {1};
    gun.reload = {0.2f};
    BulletData::list[1] = gun;
    UserInfo::getInstance()->bulletId = 1;
    UserInfo::getInstance()->bulletLevels[1] = 1;
}

class Battlefield {
public:
    explicit Battlefield(int bulletCount) : target_(bulletCount) {
        setUpEngineOnce();
        parser_ = new BulletMLParserTinyXML(PATTERN);
        parser_->build();
        weave_ = parser_->getActionRef(1);
        GameManager& gm = *GameManager::getInstance();
        gm.reset();
        layer_ = e2d::Node::create();
        layer_->retain();
        gm.objectLayer = layer_;
        addBoss(gm);
        addCraft(gm);
        topUp();
        gm.start();
    }

    ~Battlefield() {
        GameManager::getInstance()->reset();
        e2d::safeRelease(layer_);
        e2d::AutoreleasePool::getInstance().clear();
        delete parser_;
    }

    size_t liveBullets() const {
        size_t n = 0;
        for (MovingSprite* object : GameManager::getInstance()->objects) {
            n += (object->type == OBJECT_SIMPLE_BULLET || object->type == OBJECT_ACTION_BULLET) ? 1 : 0;
        }
        return n;
    }

    // Refills to the target count, alternating kinds, at random places and headings.
    void topUp() {
        GameManager& gm = *GameManager::getInstance();
        for (size_t n = liveBullets(); n < static_cast<size_t>(target_); ++n) {
            const e2d::Vec2 at(e2d::Random::random01() * 480, e2d::Random::random01() * 800);
            const double heading = e2d::Random::random01() * 6.2831853;
            const double speed = 0.5 + e2d::Random::random01();
            if (next_++ % 2 == 0) {
                gm.addEnermyBullet(OBJECT_SIMPLE_BULLET, nullptr, at, heading, speed, BULLET_FRAME,
                                   e2d::ui::TextureResType::PLIST);
            } else {
                auto* state = new BulletMLState(parser_, std::vector<BulletMLNode*>{weave_}, nullptr);
                gm.addEnermyBullet(OBJECT_ACTION_BULLET, state, at, heading, speed, BULLET_FRAME,
                                   e2d::ui::TextureResType::PLIST);
            }
        }
        e2d::AutoreleasePool::getInstance().clear();
    }

private:
    void addBoss(GameManager& gm) {
        BossInfo info;
        info.id = 8;
        info.HP = 1 << 30;
        info.simple_bullet_texture = info.action_bullet_texture = BULLET_FRAME;
        BossData::list[8] = info;
        Boss* boss = BossManager::createBoss(nullptr, 8);
        boss->setContentSize(e2d::Size(200, 120));
        boss->setPosition(240, 630);
        layer_->addChild(boss, -1);
        gm.addBoxBodyForSprite(boss);
        gm.addMovingObject(boss);
        gm.boss = boss;
    }

    void addCraft(GameManager& gm) {
        CraftInfo info;
        info.id = 1;
        info.HP = 1 << 30;
        info.armor = {0};
        info.slots = {3};
        info.deadPoints = {e2d::Vec2(0, 0)};
        info.slotPositions = {{e2d::Vec2(0, 0), e2d::Vec2(-10, 0), e2d::Vec2(10, 0)}};
        SpaceCraft* craft = SpaceCraft::create(info, 1);
        craft->setContentSize(e2d::Size(40, 40));
        craft->setPosition(240, 120);
        layer_->addChild(craft);
        gm.addBoxBodyForSprite(craft);
        gm.craft = craft;
    }

    int target_;
    int next_ = 0;
    BulletMLParser* parser_ = nullptr;
    BulletMLNode* weave_ = nullptr;
    e2d::Node* layer_ = nullptr;
};

void BM_ControllerStep(benchmark::State& state) {
    Battlefield field(static_cast<int>(state.range(0)));
    GameManager& gm = *GameManager::getInstance();
    // Let the shots reach the boss and the patterns settle into their rhythm.
    for (int i = 0; i < 120; ++i) {
        gm.update(STEP);
        field.topUp();
    }
    long long timedAllocations = 0;
    for (auto _ : state) {
        const long long before = allocations.load(std::memory_order_relaxed);
        gm.update(STEP);
        timedAllocations += allocations.load(std::memory_order_relaxed) - before;
        state.PauseTiming();
        field.topUp();
        state.ResumeTiming();
    }
    state.counters["bullets"] = static_cast<double>(field.liveBullets());
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(timedAllocations), benchmark::Counter::kAvgIterations);
    if (gm.state != STATE_PLAYING) state.SkipWithError("the level ended during the run");
}

BENCHMARK(BM_ControllerStep)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kt_game_skyrift

BENCHMARK_MAIN();
