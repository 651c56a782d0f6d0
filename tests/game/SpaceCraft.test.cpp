// The craft: build from its record, gun-slot cool-downs counted in turns,
// slot offsets, damage and missiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/BulletData.h"
#include "data/UserInfo.h"
#include "engine/base/Random.h"
#include "game/GameFixture.h"
#include "game/Missile.h"
#include "game/Shot.h"
#include "game/SpaceCraft.h"

namespace kt_game_skyrift::testing {
namespace {

// Checks how a craft is built, how often and from where it fires, and what a hit does to it. The
// fixture equips a bullet in the global tables, and makeCraft builds the craft from a small
// hand-written record, puts it on the layer and hands it to the controller. Firing tests set the
// controller's turn by hand and look at the shots that appear among its objects; damage tests look
// at the actions and position of the layer.
class Craft : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        equipBullet(1, {0.2f});
    }

    // Puts a bullet in the global table, replacing any record with the same id, and equips it at
    // level 1. Each entry of reload stands for one bullet level, so a single entry is enough here.
    static void equipBullet(int id, std::vector<float> reload) {
        BulletInfo bullet;
        bullet.id = id;
        bullet.textureId = 1;
        bullet.reload = std::move(reload);
        // Sized from bullet.reload, not from the parameter, which was just moved from.
        bullet.speed.assign(bullet.reload.size(), 6.0f);
        bullet.damage.assign(bullet.reload.size(), 3);
        BulletData::list[id] = bullet;
        UserInfo::getInstance()->bulletId = id;
        UserInfo::getInstance()->bulletLevels[id] = 1;
    }

    // Level 1: one slot at the picture's centre line; level 2: three slots.
    static CraftInfo record() {
        CraftInfo info;
        info.id = 1;
        info.textureId = 1;
        info.HP = 20;
        // Armour is added to the hit points: level 1 has 20 + 0 and level 2 has 20 + 10 = 30.
        info.armor = {0, 10};
        info.slots = {1, 3};
        info.deadPoints = {e2d::Vec2(5, 5), e2d::Vec2(6, 6)};
        info.slotPositions = {{e2d::Vec2(0, 0)}, {e2d::Vec2(0, 0), e2d::Vec2(-10, 4), e2d::Vec2(10, 4)}};
        return info;
    }

    // Null when the record has no such level. The layer keeps the craft alive; the test and the
    // controller hold plain pointers to it.
    SpaceCraft* makeCraft(int level) {
        SpaceCraft* craft = SpaceCraft::create(record(), level);
        if (craft == nullptr) return nullptr;
        craft->setPosition(240, 100);
        layer_->addChild(craft);
        manager().craft = craft;
        return craft;
    }

    // Turns at which slot 1 fired, driving the controller's turn from 0 to last.
    std::vector<int> firingTurns(SpaceCraft* craft, int last) {
        std::vector<int> turns;
        for (int t = 0; t <= last; ++t) {
            // Only the turn number changes and no update runs, so shots neither move nor leave the
            // field, and a higher count can only mean a new shot.
            manager().turn = t;
            const size_t before = countObjects(OBJECT_SHOT);
            craft->_fireSlot(1);
            if (countObjects(OBJECT_SHOT) > before) turns.push_back(t);
        }
        return turns;
    }
};

TEST_F(Craft, BuiltFromTheRecordAtItsLevel) {
    SpaceCraft* craft = makeCraft(2);
    ASSERT_NE(craft, nullptr);
    EXPECT_EQ(craft->type, OBJECT_CRAFT);
    EXPECT_EQ(craft->hp, 30);
    EXPECT_EQ(craft->slots, 3);
    EXPECT_EQ(craft->plistName, "craft_1.plist");
    EXPECT_EQ(craft->deadPoint, e2d::Vec2(6, 6));
    EXPECT_EQ(craft->lastFireTurns, std::vector<int>(5, 0));
}

TEST_F(Craft, LevelBeyondTheRecordCannotBeBuilt) {
    // The record has two levels counted from 1, so 3 is one past the end and 0 is one before the
    // start.
    EXPECT_EQ(SpaceCraft::create(record(), 3), nullptr);
    EXPECT_EQ(SpaceCraft::create(record(), 0), nullptr);
}

struct CadenceCase {
    float reload;
    std::vector<int> turns;
};

class Cadence : public Craft, public ::testing::WithParamInterface<CadenceCase> {};

TEST_P(Cadence, SlotFiresOnTheFirstStepThenEveryCeilReloadTimes60PlusOne) {
    // Replaces the 0.2 s bullet from SetUp, before the craft is made.
    equipBullet(1, {GetParam().reload});
    SpaceCraft* craft = makeCraft(1);
    ASSERT_NE(craft, nullptr);
    // The 0.2 s case is also sensitive to precision: 0.2f lies slightly above 0.2, so a product
    // taken in double would round up to 13 and move the second shot from turn 13 to 14.
    EXPECT_EQ(firingTurns(craft, 40), GetParam().turns) << "reload " << GetParam().reload;
}

// 0.2 s: ceil(12) = 12, so a difference of 13 is needed. 0.25 s: 15. 0.01 s:
// ceil(0.6) = 1, every other turn.
INSTANTIATE_TEST_SUITE_P(Reloads, Cadence,
                         ::testing::Values(CadenceCase{0.2f, {0, 13, 26, 39}},
                                           CadenceCase{0.25f, {0, 16, 32}},
                                           CadenceCase{0.01f, {0,  2,  4,  6,  8,  10, 12, 14, 16, 18, 20,
                                                               22, 24, 26, 28, 30, 32, 34, 36, 38, 40}}));

TEST_F(Craft, LevelTwoCraftFiresFromThreeSlotsEachFromItsOffset) {
    SpaceCraft* craft = makeCraft(2);
    ASSERT_NE(craft, nullptr);
    // No sheet in the sandbox: the craft has no picture, so offsets are the raw slot positions.
    manager().turn = 0;
    craft->fire();
    ASSERT_EQ(countObjects(OBJECT_SHOT), 3u);
    std::vector<e2d::Vec2> at;
    for (MovingBody* object : manager().objects) {
        ASSERT_NE(object->asSprite(), nullptr);
        EXPECT_NE(object->asSprite()->body, nullptr) << "every shot gets a body";
        at.push_back(object->position);
    }
    // The craft stands at (240, 100), and the slots add (0, 0), (-10, 4) and (10, 4). The shots
    // are expected in slot order.
    EXPECT_EQ(at, (std::vector<e2d::Vec2>{{240, 100}, {230, 104}, {250, 104}}));
    auto* shot = static_cast<Shot*>(manager().objects[0]);
    EXPECT_EQ(shot->damage, 3);
    EXPECT_EQ(shot->speed, 6.0);
    EXPECT_EQ(shot->direction, 0.0);
}

TEST_F(Craft, BulletTypeFourLaunchesMissilesAtTheBoss) {
    equipBullet(4, {0.5f});
    addBoss(5, e2d::Vec2(240, 630), e2d::Size(200, 120));
    SpaceCraft* craft = makeCraft(1);
    manager().turn = 0;
    craft->fire();
    ASSERT_EQ(countObjects(OBJECT_SHOT), 1u);
    // A missile is counted as OBJECT_SHOT like a plain shot, so the cast is what tells them apart.
    auto* missile = dynamic_cast<Missile*>(manager().objects.back());
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(missile->lastPosition, e2d::Vec2(240, 100));
    EXPECT_EQ(missile->getNumberOfRunningActions(), 1u);
}

TEST_F(Craft, DamageShakesTheLayerUntilTheLastHit) {
    SpaceCraft* craft = makeCraft(1);
    EXPECT_EQ(craft->beDamaged(5), 15);
    EXPECT_EQ(layer_->getNumberOfRunningActions(), 1u);
    // Clears the shake after each hit; one still running would be counted after the fatal hit and
    // hide that it adds none.
    layer_->stopAllActions();
    EXPECT_EQ(craft->beDamaged(5), 10);
    layer_->stopAllActions();
    EXPECT_EQ(craft->beDamaged(5), 5);
    layer_->stopAllActions();
    EXPECT_EQ(craft->beDamaged(5), 0);
    EXPECT_EQ(layer_->getNumberOfRunningActions(), 0u) << "the fatal hit does not shake";
    EXPECT_EQ(craft->beDamaged(5), 0) << "hit points stop at 0";
}

// One way to shake the layer: death picks destroy() over a hit, and duration is the length the
// reference shake is computed with.
struct ShakeCase {
    const char* what;
    bool death;
    float duration;
};

class CraftShake : public Craft, public ::testing::WithParamInterface<ShakeCase> {};

// The strength's x takes the first random draw and y the second, so a seeded run
// shakes alike whichever compiler built it.
TEST_P(CraftShake, StrengthDrawsXBeforeY) {
    // Done before the shake starts, since app_->advance has to move the layer's actions.
    runLayer();
    SpaceCraft* craft = makeCraft(1);
    ASSERT_NE(craft, nullptr);
    // Seeded after the craft is built, so draws made while building it cannot shift the sequence.
    // The seed must match the one given to referenceShakeStep.
    e2d::Random::seed(11);
    if (GetParam().death) {
        craft->destroy();
    } else {
        // The hit must leave hit points, because a fatal hit through beDamaged does not shake.
        ASSERT_GT(craft->beDamaged(5), 0);
    }
    app_->advance(1);
    const e2d::Vec2 shaken = layer_->getPosition();
    layer_->stopAllActions();
    // Checked first, so a missing shake is reported as such and not as a wrong order of draws.
    ASSERT_NE(shaken, e2d::Vec2::ZERO) << "the layer was not shaken";
    EXPECT_EQ(shaken, referenceShakeStep(11, GetParam().duration)) << GetParam().what;
}

// The what strings become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(HitAndDeath, CraftShake,
                         ::testing::Values(ShakeCase{"hit", false, 0.3f}, ShakeCase{"death", true, 2.5f}),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace kt_game_skyrift::testing
