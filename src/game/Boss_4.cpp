// Boss_4: a pause-and-slide boss.
#include "game/Boss_4.h"

namespace kt_game_skyrift {

Boss_4* Boss_4::create(BulletMLParser* parser, const BossInfo& info) {
    return e2d::createWithInit<Boss_4>(parser, info);
}

} // namespace kt_game_skyrift
