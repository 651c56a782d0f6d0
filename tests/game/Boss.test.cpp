// The boss family: the factory's id table, each variant's movement at the
// turns that matter, damage, and a boss without a pattern document.
#include <gtest/gtest.h>

#include <typeinfo>

#include "engine/base/Random.h"
#include "game/BossManager.h"
#include "game/Boss_1.h"
#include "game/Boss_2.h"
#include "game/Boss_21.h"
#include "game/Boss_3.h"
#include "game/Boss_4.h"
#include "game/Boss_7.h"
#include "game/Boss_8.h"
#include "game/GameFixture.h"

namespace kt_game_skyrift::testing {
namespace {

// Home line of a 120-point-high boss after its entry: top - 60 - 110.
constexpr float HOME_Y = 800 - 60 - 110;
// Half of the width is the 100-point margin at which the slide turns back, and half of the height
// is the 60 in HOME_Y and in the lowest point of a dive.
const e2d::Size BOSS_SIZE(200, 120);

// Calls move() directly with turn numbers set by hand, without the controller's update, so a test
// can begin at turn 250 without playing the turns before it.
class BossRules : public GameFixture {
protected:
    // Moves the boss once per turn from `from` to `to` inclusive.
    static void runTurns(Boss* boss, int from, int to) {
        // Both ends count, so 0 to 69 is 70 moves. The turn is set before the call because pauses
        // and dives are chosen from the controller's turn.
        for (int t = from; t <= to; ++t) {
            manager().turn = t;
            boss->move(0);
        }
    }

    Boss* makeBoss(int id) { return addBoss(id, e2d::Vec2(240, HOME_Y), BOSS_SIZE); }
};

// Holds a pointer because std::type_info cannot be copied. The objects typeid refers to last until
// the program ends, so the pointer stays valid.
struct VariantCase {
    int id;
    const std::type_info* variant;
};

class BossFactory : public BossRules, public ::testing::WithParamInterface<VariantCase> {};

// typeid of the dereferenced pointer gives the exact dynamic class, so a plain Boss where Boss_1
// is expected fails, and so does a subclass where Boss is expected. The null check has to come
// first, since typeid throws on a dereferenced null pointer.
TEST_P(BossFactory, IdSelectsVariant) {
    Boss* boss = makeBoss(GetParam().id);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(typeid(*boss), *GetParam().variant) << "boss id " << GetParam().id;
    EXPECT_EQ(boss->type, OBJECT_BOSS);
    EXPECT_EQ(boss->hp, 100);
    EXPECT_EQ(boss->maxHp, 100);
    // The name follows the id and not the class: ids 9 and 12 share Boss_8 but expect boss_9.plist
    // and boss_12.plist. addBoss sets the texture id equal to the boss id, so the test does not
    // tell which of the two is used.
    EXPECT_EQ(boss->plistName, "boss_" + std::to_string(GetParam().id) + ".plist");
}

// Ids 5, 6, 11 and 31 expect the plain Boss, and several ids share Boss_8. An id given a class of
// its own needs its row changed here.
INSTANTIATE_TEST_SUITE_P(IdTable, BossFactory,
                         ::testing::Values(VariantCase{1, &typeid(Boss_1)}, VariantCase{2, &typeid(Boss_2)},
                                           VariantCase{3, &typeid(Boss_3)}, VariantCase{4, &typeid(Boss_4)},
                                           VariantCase{5, &typeid(Boss)}, VariantCase{6, &typeid(Boss)},
                                           VariantCase{7, &typeid(Boss_7)}, VariantCase{8, &typeid(Boss_8)},
                                           VariantCase{9, &typeid(Boss_8)}, VariantCase{10, &typeid(Boss_8)},
                                           VariantCase{11, &typeid(Boss)}, VariantCase{12, &typeid(Boss_8)},
                                           VariantCase{21, &typeid(Boss_21)},
                                           VariantCase{23, &typeid(Boss_8)}, VariantCase{24, &typeid(Boss_8)},
                                           VariantCase{28, &typeid(Boss_8)}, VariantCase{30, &typeid(Boss_8)},
                                           VariantCase{31, &typeid(Boss)}));

TEST_F(BossRules, BaseBossSlidesLeftAndTurnsBackBelowHalfItsWidth) {
    Boss* boss = makeBoss(5);
    runTurns(boss, 0, 69);
    // 70 moves of 2 points take x from 240 to 100. That is exactly on the margin and not below it,
    // so the direction is still -1.
    EXPECT_FLOAT_EQ(boss->position.x, 100);
    EXPECT_EQ(boss->direction, -1.0);
    // x = 98 falls below left + 100: the sign turns, x itself is not clamped.
    runTurns(boss, 70, 70);
    EXPECT_FLOAT_EQ(boss->position.x, 98);
    EXPECT_EQ(boss->direction, 1.0);
    runTurns(boss, 71, 71);
    EXPECT_FLOAT_EQ(boss->position.x, 100);
    EXPECT_FLOAT_EQ(boss->position.y, HOME_Y);
}

class PausingVariants : public BossRules, public ::testing::WithParamInterface<int> {};

TEST_P(PausingVariants, StillForTheFirstHundredOfEveryTwoHundredTurns) {
    Boss* boss = makeBoss(GetParam());
    runTurns(boss, 0, 100);
    EXPECT_FLOAT_EQ(boss->position.x, 240) << "turns 0-100 are still";
    runTurns(boss, 101, 101);
    EXPECT_FLOAT_EQ(boss->position.x, 238) << "turn 101 moves";
    // 99 moving steps: down to 98 at the 71st (turning back there), then up again.
    runTurns(boss, 102, 199);
    // The 71 steps down cover 142 points, from 240 to 98, and the 28 steps left add 56, which
    // gives 154.
    EXPECT_FLOAT_EQ(boss->position.x, 154);
    const float before = boss->position.x;
    runTurns(boss, 200, 300);
    EXPECT_FLOAT_EQ(boss->position.x, before) << "turns 200-300 are still";
    runTurns(boss, 301, 301);
    EXPECT_NE(boss->position.x, before);
}

// Boss 3 cannot join this list: at turn 301 it is in its dive, where x does not change.
INSTANTIATE_TEST_SUITE_P(Ids, PausingVariants, ::testing::Values(1, 2, 4, 7, 21));

TEST_F(BossRules, Boss8KeepsItsEntryPosition) {
    Boss* boss = makeBoss(8);
    runTurns(boss, 0, 1000);
    EXPECT_EQ(boss->position, e2d::Vec2(240, HOME_Y));
}

TEST_F(BossRules, Boss3DivesAtTurn250AndSlidesAgainFrom390) {
    // The cast is unchecked and relies on id 3 giving a Boss_3, which the IdTable cases verify. It
    // is needed to read diveEnd and phaseEnd.
    auto* boss = static_cast<Boss_3*>(makeBoss(3));
    runTurns(boss, 0, 249);
    EXPECT_FLOAT_EQ(boss->position.y, HOME_Y) << "no dive before turn 250";
    const float slideX = boss->position.x;

    runTurns(boss, 250, 250);
    // Each half of the dive lasts 70 turns: 250 + 70 = 320 ends the way down, and 320 + 70 = 390
    // ends the way up.
    EXPECT_EQ(boss->diveEnd, 320);
    EXPECT_EQ(boss->phaseEnd, 390);
    EXPECT_FLOAT_EQ(boss->position.y, HOME_Y - 4);
    runTurns(boss, 251, 319);
    // Turns 250 to 319 are 70 steps of 4 points, so y goes from 630 to 350, well above the bottom
    // limit of 60.
    EXPECT_FLOAT_EQ(boss->position.y, HOME_Y - 280) << "70 steps down";
    EXPECT_FLOAT_EQ(boss->position.x, slideX) << "no sliding while diving";
    runTurns(boss, 320, 389);
    EXPECT_FLOAT_EQ(boss->position.y, HOME_Y) << "70 steps back up";
    EXPECT_FLOAT_EQ(boss->position.x, slideX);
    runTurns(boss, 390, 390);
    EXPECT_FLOAT_EQ(boss->position.y, HOME_Y);
    EXPECT_NE(boss->position.x, slideX) << "slides again from turn 390";
}

TEST_F(BossRules, Boss3DiveStopsAtTheBottomAndClimbStopsAtTheHomeLine) {
    auto* boss = static_cast<Boss_3*>(makeBoss(3));
    boss->setPosition(240, 150);
    // From 150 there are 90 points to the limit. After 22 steps y is 62, the next step would give
    // 58, and it is held at 60 for the rest of the dive.
    runTurns(boss, 250, 319);
    EXPECT_FLOAT_EQ(boss->position.y, 60) << "bottom edge + half the height";
    boss->setPosition(240, HOME_Y - 20);
    // The climb starts at 610 and reaches 630 after 5 of its 70 steps, so the other 65 must leave
    // y alone.
    runTurns(boss, 320, 389);
    EXPECT_FLOAT_EQ(boss->position.y, HOME_Y) << "top - half the height - 110";
}

TEST_F(BossRules, DamageNeverGoesBelowZero) {
    Boss* boss = makeBoss(1);
    // beDamaged returns the hit points left: 100 - 30 = 70, and then 70 - 500 is held at 0.
    EXPECT_EQ(boss->beDamaged(30), 70);
    EXPECT_EQ(boss->beDamaged(500), 0);
    EXPECT_EQ(boss->hp, 0);
}

TEST_F(BossRules, DeadBossDoesNotMove) {
    Boss* boss = makeBoss(5);
    boss->isAlive = false;
    runTurns(boss, 0, 50);
    EXPECT_FLOAT_EQ(boss->position.x, 240);
}

TEST_F(BossRules, BossWithoutPatternIsLoggedAndStillPlays) {
    Boss* boss = makeBoss(5);
    EXPECT_EQ(boss->runner, nullptr);
    EXPECT_TRUE(logContains("[game] Boss::init: boss 5 has no pattern document"));
    runTurns(boss, 0, 9);
    // Ten moves of 2 points: 240 - 20 = 220, the same slide as with a pattern.
    EXPECT_FLOAT_EQ(boss->position.x, 220);
    EXPECT_EQ(countObjects(OBJECT_SIMPLE_BULLET) + countObjects(OBJECT_ACTION_BULLET), 0u);
    EXPECT_EQ(boss->beDamaged(100), 0);
}

// The strength's x takes the first random draw and y the second, so a seeded run
// shakes alike whichever compiler built it.
TEST_F(BossRules, DeathShakeStrengthDrawsXBeforeY) {
    // The layer must be in the running scene before the boss dies, or the frame below would not
    // advance its shake.
    runLayer();
    Boss* boss = makeBoss(5);
    // Seeding comes after the boss is made, so random draws during its creation cannot shift the
    // two that set the strength.
    e2d::Random::seed(23);
    boss->destroy();
    app_->advance(1);
    const e2d::Vec2 shaken = layer_->getPosition();
    // Stopped before the reference runs, so that the next frame advances the reference shake
    // without this one beside it.
    layer_->stopAllActions();
    ASSERT_NE(shaken, e2d::Vec2::ZERO) << "the layer was not shaken";
    EXPECT_EQ(shaken, referenceShakeStep(23, 2.5f));
}

} // namespace
} // namespace kt_game_skyrift::testing
