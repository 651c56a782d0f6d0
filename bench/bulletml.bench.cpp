// Benchmarks of the pattern library's hot paths: evaluating an expression, one turn
// of a runner whose document fires every turn, and stepping many action-bullet
// runners once each (what the play controller does every update step). The last
// is paired with the same pattern written by hand as plain code, stepped in the
// same iterations; "x_yardstick" is the ratio of the two medians per step.
//
// BM_HeapPerFiredRunner builds many fired-bullet runners and reports the heap
// each one holds (the runner object, its impl and everything they own), once
// for a bullet that weaves (a direction ramp always running inside a repeat),
// one that only waits, and one that follows a reference with a parameter and
// fires.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "PairedTiming.h"
#include "WeavePattern.h"
#include "bulletml/BulletMLParserTinyXML.h"
#include "bulletml/BulletMLRunner.h"
#include "bulletml/BulletMLState.h"
#include "bulletml/Calc.h"
#include "bulletml/ExpressionContext.h"

using bench::liveBytes;

namespace {

class CountingRunner : public BulletMLRunner {
public:
    using BulletMLRunner::BulletMLRunner;
    int turn = 0;
    long long fired = 0;
    double direction = 0.0;
    double speed = 1.0;

    double getBulletDirection() override { return direction; }
    double getAimDirection() override { return 180.0; }
    double getBulletSpeed() override { return speed; }
    double getDefaultSpeed() override { return 1.0; }
    double getRank() override { return 0.0; }
    int getTurn() override { return turn; }
    void createSimpleBullet(double, double, const std::string&) override { ++fired; }
    void createBullet(BulletMLState* state, double, double, const std::string&) override {
        delete state;
        ++fired;
    }
    void doVanish() override {}
    void doChangeDirection(double value) override { direction = value; }
    void doChangeSpeed(double value) override { speed = value; }
};

std::unique_ptr<BulletMLParserTinyXML> build(const char* xml) {
    auto parser = std::make_unique<BulletMLParserTinyXML>(xml);
    parser->build();
    return parser;
}

void BM_ExpressionEvaluate(benchmark::State& state) {
    auto tree = calc("180+$rand*90-45+$1*$2/($rank+2)");
    std::vector<double> parameters = {0.0, 10.0, 3.0};
    ExpressionContext::set(0.5, &parameters, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(tree->value());
    ExpressionContext::set(0.0, nullptr, nullptr);
}
BENCHMARK(BM_ExpressionEvaluate);

// Every turn: an aimed ring of 8 sequence-spread bullets, then a one-turn wait.
const char* kKeepsFiring = R"(<bulletml>
  <action label="top"><repeat><times>1000000000</times><action>
    <fire><direction type="aim">-35</direction><speed>2</speed><bullet texture="boss_bullet_2.png"/></fire>
    <repeat><times>7</times><action>
      <fire><direction type="sequence">10</direction><speed type="sequence">0.05</speed><bullet/></fire>
    </action></repeat>
    <wait>1</wait>
  </action></repeat></action>
</bulletml>)";

void BM_RunnerTurnKeepsFiring(benchmark::State& state) {
    auto parser = build(kKeepsFiring);
    CountingRunner runner(parser.get());
    for (auto _ : state) {
        runner.run();
        ++runner.turn;
    }
    state.counters["bullets_per_turn"] =
        static_cast<double>(runner.fired) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RunnerTurnKeepsFiring);

// A typical action bullet: slows down, turns towards the player, then fires now and
// then until it leaves the screen.
const char* kActionBullet = R"(<bulletml>
  <bullet label="b"><action>
    <changeSpeed><speed>0.5</speed><term>30</term></changeSpeed>
    <changeDirection><direction type="aim">0</direction><term>60</term></changeDirection>
    <repeat><times>1000000000</times><action>
      <wait>20+$rand*10</wait>
      <fire><direction type="aim">0</direction><speed>3</speed><bullet/></fire>
    </action></repeat>
  </action></bullet>
</bulletml>)";

// kActionBullet written by hand: the two ramps from the first turn (speed 1 to
// 0.5 over 30 turns; heading 0 to -180 over 60, the runner's way round to the
// aim at 180), then a shot aimed at 180 every 20 + rand * 10 turns. The ramps
// are clamped instead of tested, so a step is straight-line code but for the
// shot that is due once in twenty turns or more.
class HandWrittenBullet {
public:
    explicit HandWrittenBullet(int firstTurn) : start_(firstTurn), due_(firstTurn + waitTurns()) {}

    void step(int turn) {
        const int elapsed = turn - start_;
        speed_ = 1.0 + SPEED_GRADIENT * std::min(elapsed, 30);
        direction_ = DIRECTION_GRADIENT * std::min(elapsed, 60);
        while (turn >= due_) {
            ++fired_;
            due_ += waitTurns();
        }
    }

    long long fired() const { return fired_; }
    double heading() const { return direction_ + speed_; }

private:
    static constexpr double SPEED_GRADIENT = (0.5 - 1.0) / 30.0;
    static constexpr double DIRECTION_GRADIENT = -180.0 / 60.0;

    static int waitTurns() {
        return static_cast<int>(20 + static_cast<double>(lrand48()) / 2147483647.0 * 10);
    }

    int start_;
    int due_;
    double speed_ = 1.0;
    double direction_ = 0.0;
    long long fired_ = 0;
};

void BM_RunnersSteppedOnce(benchmark::State& state) {
    auto parser = build(kActionBullet);
    BulletMLNode* action = parser->getBulletRef(0)->getChild(BulletMLNode::action);
    std::vector<std::unique_ptr<CountingRunner>> runners;
    std::vector<HandWrittenBullet> handWritten;
    handWritten.reserve(static_cast<size_t>(state.range(0)));
    for (int64_t i = 0; i < state.range(0); ++i)
        handWritten.emplace_back(0);
    for (int64_t i = 0; i < state.range(0); ++i)
        runners.push_back(std::make_unique<CountingRunner>(
            new BulletMLState(parser.get(), std::vector<BulletMLNode*>{action}, nullptr)));
    bench::PairedTiming timing;
    int turn = 0;
    for (auto _ : state) {
        timing.subject([&] {
            for (auto& runner : runners) {
                runner->turn = turn;
                runner->run();
            }
        });
        state.PauseTiming();
        timing.yardstick([&] {
            for (HandWrittenBullet& bullet : handWritten)
                bullet.step(turn);
        });
        state.ResumeTiming();
        ++turn;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    timing.report(state);
    long long fired = 0, handFired = 0;
    double headings = 0;
    for (auto& runner : runners)
        fired += runner->fired;
    for (const HandWrittenBullet& bullet : handWritten) {
        handFired += bullet.fired();
        headings += bullet.heading();
    }
    benchmark::DoNotOptimize(headings);
    state.counters["fired"] = static_cast<double>(fired);
    state.counters["hand_fired"] = static_cast<double>(handFired);
}
BENCHMARK(BM_RunnersSteppedOnce)->Arg(1000)->Arg(10000);

// The weave keeps a direction ramp running; the idler only waits; the
// shooter runs a definition with a parameter that fires now and then.
const std::string kFiredBullets = "<bulletml>" + bench::WEAVE_ACTION + R"(
  <action label="idle"><wait>100000</wait></action>
  <action label="shooter"><actionRef label="shots"><param>7</param></actionRef></action>
  <action label="shots">
    <repeat><times>1000</times><action>
      <fire><direction type="sequence">$1</direction><bullet/></fire>
      <wait>3</wait>
    </action></repeat>
  </action>
</bulletml>)";

// Holds what the game's runner holds beside the library's part: a pointer to
// the bullet it drives (which lives and is counted elsewhere) and a flag.
class FiredBulletRunner : public BulletMLRunner {
public:
    struct Bullet {
        double direction = 0.0;
        double speed = 1.0;
    };

    // Every probed runner lives in the same turn.
    static inline int turn = 0;

    FiredBulletRunner(BulletMLState* state, Bullet* bullet) : BulletMLRunner(state), bullet_(bullet) {}

    double getBulletDirection() override { return bullet_->direction; }
    double getAimDirection() override { return 180.0; }
    double getBulletSpeed() override { return bullet_->speed; }
    double getDefaultSpeed() override { return 1.0; }
    double getRank() override { return 0.0; }
    int getTurn() override { return turn; }
    void createSimpleBullet(double, double, const std::string&) override {}
    void createBullet(BulletMLState* state, double, double, const std::string&) override { delete state; }
    void doVanish() override {}
    void doChangeDirection(double value) override { bullet_->direction = value; }
    void doChangeSpeed(double value) override { bullet_->speed = value; }
    bool hasFailed() const { return failed_; }

private:
    Bullet* bullet_;
    bool failed_ = false;
};

void BM_HeapPerFiredRunner(benchmark::State& state) {
    constexpr int COUNT = 4000;
    auto parser = build(kFiredBullets.c_str());
    BulletMLNode* action = parser->getActionRef(static_cast<int>(state.range(0)));
    std::vector<FiredBulletRunner::Bullet> bullets(COUNT);
    std::vector<FiredBulletRunner*> runners;
    runners.reserve(COUNT);
    double perRunner = 0;
    for (auto _ : state) {
        FiredBulletRunner::turn = 0;
        const long long before = liveBytes.load(std::memory_order_relaxed);
        for (int i = 0; i < COUNT; ++i) {
            auto* fired = new BulletMLState(parser.get(), std::vector<BulletMLNode*>{action}, nullptr);
            runners.push_back(new FiredBulletRunner(fired, &bullets[static_cast<size_t>(i)]));
        }
        // A few turns, so that every runner has opened its repeat and ramp and
        // is in the middle of its pattern.
        for (; FiredBulletRunner::turn < 5; ++FiredBulletRunner::turn)
            for (FiredBulletRunner* runner : runners)
                runner->run();
        const long long after = liveBytes.load(std::memory_order_relaxed);
        perRunner = static_cast<double>(after - before) / COUNT;
        for (FiredBulletRunner* runner : runners)
            delete runner;
        runners.clear();
    }
    state.counters["bytes_per_runner"] = perRunner;
    state.counters["runner_object_bytes"] = static_cast<double>(sizeof(FiredBulletRunner));
}
BENCHMARK(BM_HeapPerFiredRunner)->ArgName("pattern")->Arg(0)->Arg(1)->Arg(2)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
