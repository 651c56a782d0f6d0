// Every pattern the game ships, run by a real boss through the controller for
// the first ten seconds of a fight: it must parse, keep running, and fire.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bulletml/BulletMLParser.h"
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
    void SetUp() override {
        GameFixture::SetUp();
        for (int n = 1; n <= BULLET_PICTURES; ++n)
            addFrame(bulletPicture(n), 8);
    }
    void TearDown() override {
        manager().reset();
        parser_.reset();
        for (int n = 1; n <= BULLET_PICTURES; ++n) {
            e2d::SpriteFrameCache::getInstance().removeSpriteFrameByName(bulletPicture(n));
        }
        GameFixture::TearDown();
    }
    std::unique_ptr<BulletMLParser> parser_;
};

TEST_P(ShippedPattern, RunsAndFiresForTenSeconds) {
    parser_.reset(BulletMLManager::getInstance()->parseML(GetParam()));
    ASSERT_NE(parser_, nullptr) << GetParam();
    Boss* boss = BossManager::createBoss(parser_.get(), 1);
    ASSERT_NE(boss, nullptr);
    boss->simpleBulletTexture = SIMPLE_FRAME;
    boss->actionBulletTexture = ACTION_FRAME;
    boss->setContentSize(e2d::Size(160, 120));
    boss->setPosition(240, 630);
    layer_->addChild(boss, -1);
    manager().addMovingObject(boss);
    manager().boss = boss;
    ASSERT_NE(addCraft(e2d::Vec2(200, 120), 1 << 30), nullptr);

    manager().start();
    size_t most = 0;
    for (int step = 0; step < 600; ++step) {
        manager().update(1.0f / 60.0f);
        most = std::max(most, manager().objects.size());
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

TEST(ShippedPatterns, AreThere) {
    EXPECT_GE(shippedPatterns().size(), 20u);
}

} // namespace
} // namespace kt_game_skyrift::testing
