// Start-up from outside: `skyrift --headless --frames 1` as a fresh process,
// from exec to exit, paired in each iteration with bare_sdl_start, the least
// an SDL program does to show one frame on the game's headless renderer. "x_yardstick" is
// the ratio of the two medians. Both processes inherit this environment, so an
// audio or video driver chosen there applies to both alike.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "PairedTiming.h"

extern char** environ;

namespace {

// Runs the program to its end with its output thrown away; false when it could
// not be started or did not end with status 0.
bool runToEnd(const std::vector<const char*>& argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const char* arg : argv)
        args.push_back(const_cast<char*>(arg));
    args.push_back(nullptr);
    pid_t child = 0;
    const int started = posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return false;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_StartupFirstFrame(benchmark::State& state) {
    bench::PairedTiming timing(bench::PairedTiming::Clock::WALL);
    bool ok = true;
    for (auto _ : state) {
        timing.subject([&] { ok = runToEnd({SKYRIFT_BINARY, "--headless", "--frames", "1"}) && ok; });
        timing.yardstick([&] { ok = runToEnd({BARE_SDL_BINARY}) && ok; });
    }
    timing.report(state);
    if (!ok) state.SkipWithError("a program did not start or did not end cleanly");
}
BENCHMARK(BM_StartupFirstFrame)->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
