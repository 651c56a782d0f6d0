// BossManager: builds the boss of a level, choosing the variant by boss id.
#include "game/BossManager.h"

#include "data/BossData.h"
#include "game/Boss.h"
#include "game/Boss_1.h"
#include "game/Boss_2.h"
#include "game/Boss_21.h"
#include "game/Boss_3.h"
#include "game/Boss_4.h"
#include "game/Boss_7.h"
#include "game/Boss_8.h"

namespace kt_game_skyrift {

// Holds the one place that maps a boss id to a class. createBoss() looks up the catalogue entry
// and passes it with the parser to the chosen variant; the manager itself keeps no state.
BossManager* BossManager::getInstance() {
    static BossManager instance;
    return &instance;
}

Boss* BossManager::createBoss(BulletMLParser* parser, int bossId) {
    const BossInfo info = BossData::getBossInfo(bossId);
    switch (bossId) {
    case 1:
        return Boss_1::create(parser, info);
    case 2:
        return Boss_2::create(parser, info);
    case 3:
        return Boss_3::create(parser, info);
    case 4:
        return Boss_4::create(parser, info);
    case 7:
        return Boss_7::create(parser, info);
    // These ids share a movement class but still differ by the info looked up for each.
    case 8:
    case 9:
    case 10:
    case 12:
    case 23:
    case 24:
    case 28:
    case 30:
        return Boss_8::create(parser, info);
    case 21:
        return Boss_21::create(parser, info);
    // An id without a case, such as 5, gets the base class and its sideways slide.
    default:
        return Boss::create(parser, info);
    }
}

} // namespace kt_game_skyrift
