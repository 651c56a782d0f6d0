// A whole level simulated headless as fast as it goes: the real game screen and
// controller, flown by the autoplay pilot from the boss's entry to the end,
// every frame updated and drawn (software renderer, no window), and again with
// the drawing left out. Booting the engine and loading the content stay outside
// the timing.
//
// Counters: steps_per_s and frames_per_s over the timed runs; game_s is the
// length of one level in game time and game_s_per_s how many seconds of play pass per second of
// real time.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "tools/HeadlessGame.h"
#include "tools/LevelRun.h"

namespace {

using kt_game_skyrift::tools::HeadlessGame;
using kt_game_skyrift::tools::LevelRun;

constexpr double FRAME_SECONDS = 1.0 / 60.0;

void runLevels(benchmark::State& state, bool draw) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    LevelRun::Settings settings;
    settings.galaxyId = static_cast<int>(state.range(0));
    settings.level = static_cast<int>(state.range(1));
    settings.draw = draw;
    long long steps = 0, frames = 0;
    double gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        HeadlessGame game(HeadlessGame::Options{});
        state.ResumeTiming();
        const LevelRun::Outcome outcome = LevelRun(settings).play(game);
        state.PauseTiming();
        if (!outcome.finished) {
            state.SkipWithError("the pilot did not finish the level");
            break;
        }
        steps += outcome.steps;
        frames += outcome.frames;
        gameSeconds = outcome.frames * FRAME_SECONDS;
        state.ResumeTiming();
    }
    state.counters["steps_per_s"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["game_s"] = gameSeconds;
    state.counters["game_s_per_s"] =
        benchmark::Counter(static_cast<double>(frames) * FRAME_SECONDS, benchmark::Counter::kIsRate);
}

// Every frame drawn, as the game runs it.
void BM_LevelAutoplay(benchmark::State& state) {
    runLevels(state, true);
}

// The same frames updated but not drawn: the simulation alone.
void BM_LevelSimulation(benchmark::State& state) {
    runLevels(state, false);
}

// An early level, a middle one with splitting bullets, a crossfire and a late dense one.
void levels(benchmark::internal::Benchmark* b) {
    b->ArgNames({"galaxy", "level"})->Args({1, 1})->Args({1, 5})->Args({2, 6})->Args({3, 9});
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
}

BENCHMARK(BM_LevelAutoplay)->Apply(levels);
BENCHMARK(BM_LevelSimulation)->Apply(levels);

} // namespace

BENCHMARK_MAIN();
