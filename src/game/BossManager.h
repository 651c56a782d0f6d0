// BossManager: builds the boss of a level, choosing the variant by boss id.
#pragma once

class BulletMLParser;

namespace kt_game_skyrift {

class Boss;

class BossManager {
public:
    static BossManager* getInstance();

    // An autoreleased boss built from the catalogue record of bossId, or null.
    // The parser may be null (no usable pattern): the boss then fires nothing.
    [[nodiscard]] static Boss* createBoss(BulletMLParser* parser, int bossId);

private:
    BossManager() = default;
};

} // namespace kt_game_skyrift
