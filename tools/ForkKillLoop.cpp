// ForkKillLoop: see the header.
#include "tools/ForkKillLoop.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Random.h"

namespace kt_game_skyrift::tools {

int ForkKillLoop::run(int rounds, uint32_t seed, int maxDelayMicros, const std::function<void()>& child,
                      const std::function<void()>& afterKill) {
    // The delays are drawn in the parent, so numbers the child draws from its own copy of the
    // engine do not shift them.
    e2d::Random::seed(seed);
    int killed = 0;
    for (; killed < rounds; ++killed) {
        const pid_t pid = ::fork();
        if (pid < 0) break;
        if (pid == 0) {
            child();
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(e2d::Random::randomInt(0, maxDelayMicros)));
        ::kill(pid, SIGKILL);
        // Waiting for the child's end before afterKill means that process can no longer touch the
        // files being looked at.
        int status = 0;
        ::waitpid(pid, &status, 0);
        afterKill();
    }
    return killed;
}

} // namespace kt_game_skyrift::tools
