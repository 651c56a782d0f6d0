// The autoplay pilot, flying the real game screen: it finds its post under the
// boss, and it sidesteps a bullet even where it cannot back away from it (the
// craft starts against the bottom edge, where backing away is no escape).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/SceneManager.h"
#include "data/LevelData.h"
#include "engine/app/Director.h"
#include "game/Boss.h"
#include "game/GameLayer.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "game/SpaceCraft.h"
#include "support/HeadlessApp.h"
#include "tools/HeadlessGame.h"
#include "tools/Pilot.h"

namespace kt_game_skyrift::tools {
namespace {

constexpr double PI = 3.141592653589793;

class PilotFlight : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = std::make_unique<HeadlessGame>(HeadlessGame::Options{});
        ASSERT_TRUE(game_->ready());
        LevelInfo info;
        LevelData::readLevelInfo(info, 1, 1);
        // No pattern: the only bullets are the ones a test fires.
        info.bulletml_file = "";
        SceneManager::getInstance()->showGameScene(info);
        game_->app().director().applyPendingScene();
        auto* scene = dynamic_cast<GameScene*>(game_->app().runningScene());
        ASSERT_NE(scene, nullptr);
        layer_ = scene->gameLayer;
        ASSERT_NE(manager().craft, nullptr);
        ASSERT_NE(manager().boss, nullptr);
        for (int i = 0; i < 3 * 60 && manager().state != STATE_PLAYING; ++i)
            fly();
        ASSERT_EQ(manager().state, STATE_PLAYING);
    }
    void TearDown() override { game_.reset(); }

    static GameManager& manager() { return *GameManager::getInstance(); }
    static e2d::Vec2 deadPoint() { return manager().craft->getPosition() - manager().craft->hitOffset; }

    // One frame: the pilot's finger through the dispatcher, then the frame.
    void fly() {
        if (auto event = pilot_.decide(frame_, manager(), *layer_)) {
            if (event->phase == TouchStream::Phase::BEGAN) game_->app().touchBegan(event->point);
            if (event->phase == TouchStream::Phase::MOVED) game_->app().touchMoved(event->point);
        }
        game_->app().advance(1);
        ++frame_;
    }

    std::unique_ptr<HeadlessGame> game_;
    GameLayer* layer_ = nullptr;
    Pilot pilot_;
    int frame_ = 0;
};

TEST_F(PilotFlight, TakesItsPostUnderTheBoss) {
    // Far off to one side, so the post is a long way from where the craft is.
    manager().boss->setPosition(120, manager().boss->getPositionY());
    for (int i = 0; i < 90; ++i)
        fly();
    EXPECT_NEAR(deadPoint().x, manager().boss->getPositionX(), 12);
}

struct Incoming {
    const char* name;
    e2d::Vec2 from; // relative to the craft's dead point
    double degrees; // heading, 0 up, clockwise
    double speed;   // points per step
};

void PrintTo(const Incoming& c, std::ostream* os) {
    *os << c.name;
}

class PilotDodge : public PilotFlight, public ::testing::WithParamInterface<Incoming> {};

TEST_P(PilotDodge, SidestepsABulletAtTheBottomEdge) {
    const Incoming& c = GetParam();
    const int hpBefore = manager().craft->hp;
    const e2d::Vec2 start = deadPoint();
    manager().addEnermyBullet(OBJECT_SIMPLE_BULLET, nullptr, start + c.from, c.degrees * PI / 180, c.speed,
                              "", e2d::ui::TextureResType::PLIST);
    ASSERT_EQ(manager().objects.size() + manager().getSimpleBullets().size(), 2u + 1u)
        << "craft's shots aside, the bullet should be in";
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        fly();
        widest = std::max(widest, std::fabs(deadPoint().x - start.x));
    }
    EXPECT_EQ(manager().craft->hp, hpBefore);
    // Aside, not away: below the craft there is no room.
    EXPECT_GT(widest, 4.0f) << "the craft should have stepped aside";
}

INSTANTIATE_TEST_SUITE_P(Bullets, PilotDodge,
                         ::testing::Values(Incoming{"StraightDown", e2d::Vec2(0, 70), 180, 3},
                                           Incoming{"FastStraightDown", e2d::Vec2(0, 120), 180, 6},
                                           Incoming{"FromUpperLeft", e2d::Vec2(-50, 60), 140.2, 3},
                                           Incoming{"FromUpperRight", e2d::Vec2(50, 60), 219.8, 3}),
                         [](const ::testing::TestParamInfo<Incoming>& info) { return info.param.name; });

} // namespace
} // namespace kt_game_skyrift::tools
