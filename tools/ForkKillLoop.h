// ForkKillLoop: the fork-and-kill round the kill runs share.
//
// Each round forks a child that runs the given work until it is killed, lets
// it run for a random delay drawn from the shared random engine, kills it
// with SIGKILL, reaps it, then hands over to the caller to look at what the
// child left behind. Depends on POSIX fork/kill/waitpid and engine/base/Random.
#pragma once

#include <cstdint>
#include <functional>

namespace kt_game_skyrift::tools {

class ForkKillLoop {
public:
    // Seeds the shared random engine with `seed`, then runs `rounds` rounds,
    // each killing the child after 0..maxDelayMicros microseconds and calling
    // `afterKill` once it is reaped. `child` runs in the forked process and
    // should not return (a child that does exits at once). Returns the rounds
    // run: fewer than asked only when a fork fails.
    [[nodiscard]] static int run(int rounds, uint32_t seed, int maxDelayMicros, const std::function<void()>& child,
                                 const std::function<void()>& afterKill);
};

} // namespace kt_game_skyrift::tools
