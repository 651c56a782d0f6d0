// One play-controller step with thousands of live enemy bullets: half straight
// simple bullets, half action bullets whose pattern weaves them for as long
// as the run lasts (and, in a second pair of runs, simple bullets alone), a
// boss and a craft with physics bodies, the craft's guns firing at the boss.
// Each kind is topped up to its share between steps
// (outside the timing) as bullets leave the screen, so the mix holds however
// long the run lasts.
//
// Every controller step is paired with a step of the yardstick: plain structs
// {x, y, vx, vy, alive} moved, tested against the screen and against the
// craft's dead point, and compacted, as a hand-written loop would do it; the
// ratio of the two medians is the "x_yardstick" counter. The "allocs" counter
// is the number of heap allocations per timed step.
//
// BM_HeapPerBullet fills a field with one kind of bullet and reports the heap
// that each live bullet holds (the object, its runner, its places in the
// controller's and the grid's lists), beside the plain struct's size.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "PairedTiming.h"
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

using bench::allocations;
using bench::liveBytes;

namespace kt_game_skyrift {
namespace {

constexpr const char* BULLET_FRAME = "bench_bullet.png";
constexpr float STEP = 1.0f / 60.0f;

// Each action bullet weaves for as long as the benchmark runs: the weave of
// the runner benchmark (30 degrees every 20 turns) repeated without end, which
// turns it round a small circle every four seconds, so its runner has a ramp
// to apply on almost every turn and it stays near where it was fired.
const std::string PATTERN =
    R"(<?xml version="1.0" ?><bulletml type="vertical"><action label="top"><wait>1</wait></action>
  <action label="weaveOn">
    <repeat><times>1000000000</times><action>
      <changeDirection><direction type="relative">30</direction><term>20</term></changeDirection>
      <wait>20</wait>
    </action></repeat>
  </action></bulletml>)";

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

// The bullets of one kind now in play.
size_t liveOf(ObjectType kind) {
    const GameManager& gm = *GameManager::getInstance();
    size_t n = kind == OBJECT_SIMPLE_BULLET ? gm.getSimpleBullets().size() : 0;
    for (MovingBody* object : gm.objects)
        n += object->type == kind ? 1 : 0;
    return n;
}

class Battlefield {
public:
    // `simpleCount` straight bullets and `actionCount` pattern-driven ones.
    Battlefield(int simpleCount, int actionCount) : simpleTarget_(simpleCount), actionTarget_(actionCount) {
        setUpEngineOnce();
        parser_ = new BulletMLParserTinyXML(PATTERN.c_str());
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

    void setTargets(int simpleCount, int actionCount) {
        simpleTarget_ = simpleCount;
        actionTarget_ = actionCount;
    }

    size_t liveBullets() const { return liveOf(OBJECT_SIMPLE_BULLET) + liveOf(OBJECT_ACTION_BULLET); }

    // Refills each kind to its count, at random places and headings.
    void topUp() {
        GameManager& gm = *GameManager::getInstance();
        for (size_t n = liveOf(OBJECT_SIMPLE_BULLET); n < static_cast<size_t>(simpleTarget_); ++n) {
            gm.addEnermyBullet(OBJECT_SIMPLE_BULLET, nullptr, randomPlace(), randomHeading(), randomSpeed(),
                               BULLET_FRAME, e2d::ui::TextureResType::PLIST);
        }
        for (size_t n = liveOf(OBJECT_ACTION_BULLET); n < static_cast<size_t>(actionTarget_); ++n) {
            auto* state = new BulletMLState(parser_, std::vector<BulletMLNode*>{weave_}, nullptr);
            gm.addEnermyBullet(OBJECT_ACTION_BULLET, state, randomPlace(), randomHeading(), randomSpeed(),
                               BULLET_FRAME, e2d::ui::TextureResType::PLIST);
        }
        e2d::AutoreleasePool::getInstance().clear();
    }

    static e2d::Vec2 randomPlace() {
        return e2d::Vec2(e2d::Random::random01() * 480, e2d::Random::random01() * 800);
    }
    static double randomHeading() { return e2d::Random::random01() * 6.2831853; }
    static double randomSpeed() { return 0.5 + e2d::Random::random01(); }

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

    int simpleTarget_;
    int actionTarget_;
    BulletMLParser* parser_ = nullptr;
    BulletMLNode* weave_ = nullptr;
    e2d::Node* layer_ = nullptr;
};

// The yardstick: what moving and hit-testing bullets costs when they are plain
// structs in one array and the loop is written by hand for them.
class PlainField {
public:
    struct Bullet {
        float x, y, vx, vy;
        bool alive;
    };

    explicit PlainField(int count) : target_(static_cast<size_t>(count)) { topUp(); }

    void topUp() {
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        while (bullets_.size() < target_) {
            const float heading = unit(random_) * 6.2831853f;
            const float speed = 0.5f + unit(random_);
            bullets_.push_back(Bullet{unit(random_) * 480, unit(random_) * 800, speed * std::sin(heading),
                                      speed * std::cos(heading), true});
        }
    }

    // Moves every bullet, drops those off screen or on the craft's dead point
    // (a 2 x 2 square against the bullet's 8 x 8 box), and closes the gaps.
    // Branch-free forms of this loop (every test evaluated, the count of
    // bullets lost kept as a sum, each bullet written back at the next kept
    // place) measured 1.25 to 1.35 times slower here: almost no bullet leaves
    // in a step, so these branches are always foreseen.
    void step(float craftX, float craftY) {
        for (Bullet& b : bullets_) {
            b.x += b.vx;
            b.y += b.vy;
            const bool onScreen = b.x >= 0 && b.x <= 480 && b.y >= 0 && b.y <= 800;
            const bool onCraft = std::fabs(b.x - craftX) < 5 && std::fabs(b.y - craftY) < 5;
            hits_ += onCraft ? 1 : 0;
            b.alive = onScreen && !onCraft;
        }
        std::erase_if(bullets_, [](const Bullet& b) { return !b.alive; });
    }

    long long hits() const { return hits_; }

private:
    size_t target_;
    std::vector<Bullet> bullets_;
    std::mt19937 random_{5489u};
    long long hits_ = 0;
};

// range(0) bullets, range(1) percent of them simple (the rest action bullets).
void BM_ControllerStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int simple = count * static_cast<int>(state.range(1)) / 100;
    Battlefield field(simple, count - simple);
    PlainField plain(count);
    GameManager& gm = *GameManager::getInstance();
    // Let the shots reach the boss and the patterns settle into their rhythm.
    for (int i = 0; i < 120; ++i) {
        gm.update(STEP);
        field.topUp();
    }
    bench::PairedTiming timing;
    long long timedAllocations = 0;
    for (auto _ : state) {
        const long long before = allocations.load(std::memory_order_relaxed);
        timing.subject([&] { gm.update(STEP); });
        timedAllocations += allocations.load(std::memory_order_relaxed) - before;
        state.PauseTiming();
        field.topUp();
        timing.yardstick([&] { plain.step(240, 120); });
        plain.topUp();
        state.ResumeTiming();
    }
    timing.report(state);
    state.counters["simple"] = static_cast<double>(liveOf(OBJECT_SIMPLE_BULLET));
    state.counters["action"] = static_cast<double>(liveOf(OBJECT_ACTION_BULLET));
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(timedAllocations), benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(plain.hits());
    if (gm.state != STATE_PLAYING) state.SkipWithError("the level ended during the run");
}

// The half-and-half mix the targets are set for, and the simple bullets alone
// (the controller's pool, against the same plain loop).
BENCHMARK(BM_ControllerStep)
    ->ArgNames({"bullets", "simple_pct"})
    ->Args({2000, 50})
    ->Args({10000, 50})
    ->Args({2000, 100})
    ->Args({10000, 100})
    ->Unit(benchmark::kMicrosecond);

// Heap held per live bullet of one kind, at 10,000 live bullets: 0 mixed half
// and half, 1 simple, 2 action.
void BM_HeapPerBullet(benchmark::State& state) {
    constexpr int COUNT = 10000;
    const int kind = static_cast<int>(state.range(0));
    const int simple = kind == 0 ? COUNT / 2 : (kind == 1 ? COUNT : 0);
    double perBullet = 0;
    for (auto _ : state) {
        Battlefield field(0, 0);
        GameManager& gm = *GameManager::getInstance();
        gm.update(STEP);
        e2d::AutoreleasePool::getInstance().clear();
        const long long before = liveBytes.load(std::memory_order_relaxed);
        field.setTargets(simple, COUNT - simple);
        field.topUp();
        // One step, so that every runner has opened its blocks and ramps.
        gm.update(STEP);
        field.topUp();
        const long long after = liveBytes.load(std::memory_order_relaxed);
        perBullet = static_cast<double>(after - before) / static_cast<double>(field.liveBullets());
    }
    state.counters["bytes_per_bullet"] = perBullet;
    state.counters["plain_bytes"] = static_cast<double>(sizeof(PlainField::Bullet));
    state.counters["x_plain"] = perBullet / static_cast<double>(sizeof(PlainField::Bullet));
}

BENCHMARK(BM_HeapPerBullet)->ArgName("kind")->Arg(0)->Arg(1)->Arg(2)->Iterations(1);

} // namespace
} // namespace kt_game_skyrift

BENCHMARK_MAIN();
