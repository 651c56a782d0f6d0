// The pattern viewer's trace: bullets fired through the game's binding are
// counted once each and followed turn by turn, also when a vanished bullet's
// memory is handed to the next one.
#include <gtest/gtest.h>

#include <memory>

#include "bulletml/BulletMLParserTinyXML.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessApp.h"
#include "tools/HeadlessGame.h"
#include "tools/PatternTrace.h"

namespace kt_game_skyrift::tools {
namespace {

// Three simple bullets straight down, ten turns apart; then five action bullets
// to the right that vanish four turns after they are fired, six turns apart.
constexpr const char* PATTERN = R"(<?xml version="1.0" ?>
<bulletml type="vertical">
  <action label="top">
    <repeat><times>3</times><action>
      <fire><direction type="absolute">180</direction><speed>2</speed><bullet/></fire>
      <wait>10</wait>
    </action></repeat>
    <repeat><times>5</times><action>
      <fire><direction type="absolute">90</direction><speed>1</speed>
        <bullet><action><wait>4</wait><vanish/></action></bullet></fire>
      <wait>6</wait>
    </action></repeat>
  </action>
</bulletml>)";

class PatternTraceRun : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = std::make_unique<HeadlessGame>(HeadlessGame::Options{});
        ASSERT_TRUE(game_->ready());
        parser_ = std::make_unique<BulletMLParserTinyXML>(PATTERN);
        parser_->build();
        e2d::Scene* scene = e2d::Scene::create();
        objects_ = e2d::Layer::create();
        scene->addChild(objects_);
        game_->app().runScene(scene);
    }
    void TearDown() override {
        trace_.reset();
        parser_.reset();
        game_.reset();
    }

    void trace(int turns) {
        PatternTrace::Settings settings;
        settings.turns = turns;
        settings.stillBoss = true;
        trace_ = std::make_unique<PatternTrace>(*objects_, settings);
        ASSERT_TRUE(trace_->begin(parser_.get()));
        trace_->run();
    }

    std::unique_ptr<HeadlessGame> game_;
    std::unique_ptr<BulletMLParser> parser_;
    e2d::Node* objects_ = nullptr;
    std::unique_ptr<PatternTrace> trace_;
};

TEST_F(PatternTraceRun, CountsAndFollowsEveryBullet) {
    trace(120);
    const PatternTrace::Summary& s = trace_->summary();
    EXPECT_EQ(s.turns, 120);
    EXPECT_EQ(s.fired, 8);
    EXPECT_FALSE(s.patternFailed);
    // The three falling ones are still on screen; every action bullet has vanished.
    EXPECT_EQ(s.aliveAtEnd, 3);
    ASSERT_EQ(trace_->trails().size(), 8u);

    for (size_t i = 0; i < 3; ++i) {
        const PatternTrace::Trail& t = trace_->trails()[i];
        EXPECT_EQ(t.kind, OBJECT_SIMPLE_BULLET);
        ASSERT_GE(t.points.size(), 2u);
        for (size_t k = 1; k < t.points.size(); ++k) {
            EXPECT_FLOAT_EQ(t.points[k].x, t.points[0].x) << "trail " << i << " turn " << k;
            EXPECT_NEAR(t.points[k].y - t.points[k - 1].y, -2.0f, 1e-3f) << "trail " << i << " turn " << k;
        }
    }
    EXPECT_EQ(trace_->trails()[1].firstTurn - trace_->trails()[0].firstTurn, 10);
    for (size_t i = 3; i < 8; ++i) {
        const PatternTrace::Trail& t = trace_->trails()[i];
        EXPECT_EQ(t.kind, OBJECT_ACTION_BULLET);
        // Fired, four turns of waiting, the vanishing turn: never longer than that.
        EXPECT_GE(t.points.size(), 4u) << "trail " << i;
        EXPECT_LE(t.points.size(), 6u) << "trail " << i;
        EXPECT_GT(t.points.back().x, t.points.front().x) << "trail " << i;
    }
    EXPECT_LE(s.maxAlive, 4);
}

} // namespace
} // namespace kt_game_skyrift::tools
