// PausingBoss: the pause-and-slide movement shared by bosses 1, 2, 4, 7 and 21.
#include "game/PausingBoss.h"

namespace kt_game_skyrift {

namespace {
// The pattern runs on every step while the boss is alive, and the turn it returns decides the
// movement: turn 400 sets phaseEnd to 500, so slide() is called from turn 501 through 599.
constexpr int PAUSE_PERIOD = 200;
constexpr int PAUSE_STEPS = 100;
} // namespace

bool PausingBoss::init(BulletMLParser* parser, const BossInfo& info) {
    if (!Boss::init(parser, info)) return false;
    lastTurn = phaseEnd = 0;
    return true;
}

void PausingBoss::move(float) {
    if (!isAlive) return;
    lastTurn = runPattern();
    if (lastTurn % PAUSE_PERIOD == 0) {
        phaseEnd = lastTurn + PAUSE_STEPS;
        return;
    }
    if (lastTurn > phaseEnd) slide();
}

} // namespace kt_game_skyrift
