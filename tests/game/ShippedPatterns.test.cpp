// Every pattern the game ships, run by a real boss through the controller for
// the first ten seconds of a fight: it must parse, keep running, and fire.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bulletml/BulletMLParser.h"
#include "engine/base/Random.h"
#include "game/BossManager.h"
#include "game/BulletCommand.h"
#include "game/BulletMLManager.h"
#include "game/GameFixture.h"

namespace kt_game_skyrift::testing {
namespace {

std::vector<std::string> shippedPatterns() {
    std::vector<std::string> files;
    const std::filesystem::path dir = std::filesystem::path(SKYRIFT_SOURCE_DIR) / "content" / "patterns";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        if (entry.path().extension() == ".xml") files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The bullet pictures the patterns name; the sandbox has no sheets, so each gets a small frame.
constexpr int BULLET_PICTURES = 12;

std::string bulletPicture(int n) {
    return "boss_bullet_" + std::to_string(n) + ".png";
}

class ShippedPattern : public GameFixture, public ::testing::WithParamInterface<std::string> {
protected:
    // Objects and pooled bullets.
    static size_t onField() { return manager().objects.size() + manager().getSimpleBullets().size(); }

    // The cache outlives the test: a frame of the real bullet sheet that an
    // earlier test loaded is shadowed here and put back afterwards, since the
    // cache still counts that sheet as loaded and would not add it again.
    void SetUp() override {
        GameFixture::SetUp();
        e2d::SpriteFrameCache& cache = e2d::SpriteFrameCache::getInstance();
        for (int n = 1; n <= BULLET_PICTURES; ++n) {
            e2d::SpriteFrame* earlier = cache.findSpriteFrame(bulletPicture(n));
            if (earlier != nullptr) earlier->retain();
            shadowed_.push_back(earlier);
            addFrame(bulletPicture(n), 8);
        }
    }
    void TearDown() override {
        manager().reset();
        parser_.reset();
        e2d::SpriteFrameCache& cache = e2d::SpriteFrameCache::getInstance();
        for (int n = 1; n <= static_cast<int>(shadowed_.size()); ++n) {
            cache.removeSpriteFrameByName(bulletPicture(n));
            if (e2d::SpriteFrame* earlier = shadowed_[n - 1]) {
                cache.addSpriteFrame(earlier, bulletPicture(n));
                earlier->release();
            }
        }
        shadowed_.clear();
        GameFixture::TearDown();
    }
    // A pause-and-slide boss driven by the pattern file and an unbreakable craft
    // at the bottom; null when the file does not parse.
    Boss* startFight(const std::string& file) {
        parser_.reset(BulletMLManager::getInstance()->parseML(file));
        if (parser_ == nullptr) return nullptr;
        Boss* boss = BossManager::createBoss(parser_.get(), 1);
        boss->simpleBulletTexture = SIMPLE_FRAME;
        boss->actionBulletTexture = ACTION_FRAME;
        boss->setContentSize(e2d::Size(160, 120));
        boss->setPosition(240, 630);
        layer_->addChild(boss, -1);
        manager().addMovingObject(boss);
        manager().boss = boss;
        if (addCraft(e2d::Vec2(200, 120), 1 << 30) == nullptr) return nullptr;
        manager().start();
        return boss;
    }

    static void play(int steps) {
        for (int step = 0; step < steps; ++step)
            manager().update(1.0f / 60.0f);
    }

    std::unique_ptr<BulletMLParser> parser_;
    std::vector<e2d::SpriteFrame*> shadowed_;
};

TEST_P(ShippedPattern, RunsAndFiresForTenSeconds) {
    Boss* boss = startFight(GetParam());
    ASSERT_NE(boss, nullptr) << GetParam();
    size_t most = 0;
    for (int step = 0; step < 600; ++step) {
        manager().update(1.0f / 60.0f);
        most = std::max(most, onField());
    }
    EXPECT_FALSE(boss->runner->hasFailed()) << GetParam();
    EXPECT_FALSE(logContains("[bulletml]")) << GetParam();
    EXPECT_GT(most, 1u) << GetParam() << " fired nothing";
    EXPECT_EQ(manager().state, STATE_PLAYING);
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedPattern, ::testing::ValuesIn(shippedPatterns()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = std::filesystem::path(info.param).stem().string();
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

// Action bullets off screen stay while their pattern runs; a pattern whose bullets
// never finish would fill the field over a long fight. A finale may carry several
// hundred bullets at once, so what counts is growth: after two minutes the field
// holds no more than the busiest moment of the first minute's second half (the
// pattern has wound up by then), with a little room for where its cycle stands.
TEST_P(ShippedPattern, BulletsDoNotPileUpOverTwoMinutes) {
    ASSERT_NE(startFight(GetParam()), nullptr) << GetParam();
    play(1800);
    size_t busiestEarly = 0;
    for (int step = 0; step < 1800; ++step) {
        manager().update(1.0f / 60.0f);
        busiestEarly = std::max(busiestEarly, onField());
    }
    play(3600);
    const e2d::Rect field(0, 0, 480, 800);
    size_t offField = 0;
    for (MovingBody* object : manager().objects) {
        if (object->type == OBJECT_ACTION_BULLET && !field.containsPoint(object->position)) ++offField;
    }
    EXPECT_LE(onField(), busiestEarly + busiestEarly / 10 + 10) << GetParam();
    EXPECT_LE(offField, 5u) << GetParam();
}

// Same seeds, same fight: the pattern's $rand and the game's random engine replay exactly.
TEST_P(ShippedPattern, ReplaysExactlyFromTheSameSeeds) {
    auto fingerprint = [this](uint32_t seed) {
        BulletMLRunner::setRandSeed(seed);
        e2d::Random::seed(seed);
        manager().reset();
        layer_->removeAllChildren();
        manager().objectLayer = layer_;
        uint64_t hash = 1469598103934665603ull;
        if (startFight(GetParam()) == nullptr) return hash;
        play(900);
        std::vector<e2d::Vec2> positions;
        for (MovingBody* object : manager().objects)
            positions.push_back(object->position);
        const BulletPool& pool = manager().getSimpleBullets();
        for (size_t i = 0; i < pool.size(); ++i)
            positions.push_back(pool.positionAt(i));
        for (const e2d::Vec2& position : positions) {
            for (float v : {position.x, position.y}) {
                uint32_t bits;
                std::memcpy(&bits, &v, sizeof bits);
                hash = (hash ^ bits) * 1099511628211ull;
            }
        }
        return hash ^ onField();
    };
    const uint64_t first = fingerprint(11);
    EXPECT_EQ(fingerprint(11), first) << GetParam();
}

TEST(ShippedPatterns, AreThere) {
    EXPECT_GE(shippedPatterns().size(), 20u);
}

} // namespace
} // namespace kt_game_skyrift::testing
