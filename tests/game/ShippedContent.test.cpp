// The gameplay objects built from the generated content the game ships: every
// boss and craft gets its animation and size from its sheet, every boss's
// default bullet pictures exist, and every level's pattern and boss can be built.
// Needs the generated assets (the skyrift_assets target).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "bulletml/BulletMLParser.h"
#include "data/AppConst.h"
#include "data/BossData.h"
#include "data/BulletData.h"
#include "data/CraftData.h"
#include "data/GalaxyData.h"
#include "data/LevelData.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/Boss.h"
#include "game/BossManager.h"
#include "game/BulletMLManager.h"
#include "game/GameManager.h"
#include "game/SimpleBullet.h"
#include "game/SpaceCraft.h"
#include "support/HeadlessApp.h"

namespace kt_game_skyrift::testing {
namespace {

// Builds the real bosses, crafts and level patterns from the shipped tables and checks each one as
// it is made. SetUp starts a headless app, points the file search at the shipped folders, gives
// the settings store a file of its own, reloads the static tables and then loads the bullet sheet;
// TearDown undoes this with the game state first. The tests loop over the loaded tables, so new
// records are covered without a change here, and each starts by asserting that its table is not
// empty, since a loop over nothing would pass.
class ShippedContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Boss.json stands for the whole generated set; this runs once, before the first test of
        // the suite.
        ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(SKYRIFT_ASSETS_DIR) / "data" / "Boss.json"))
            << "generate the assets first (target skyrift_assets)";
    }

    void SetUp() override {
        app_ = std::make_unique<e2d::test::HeadlessApp>();
        // The bullet sheet below is named without a folder, so the search paths must be in place
        // before it is loaded.
        e2d::FileUtils::getInstance().setSearchPaths(AppDelegate::searchPaths());
        // One store per process: parallel test runs must not share or delete each other's.
        store_ = std::filesystem::temp_directory_path() /
                 ("skyrift-shipped-content-" + std::to_string(::getpid()) + ".xml");
        // The reset comes before the path is set; the other way round the path would be thrown
        // away with the old instance.
        e2d::UserDefault::resetInstanceForTesting();
        e2d::UserDefault::getInstance().setFilePath(store_.string());
        // These lists are static and outlive a test. The craft tests, for one, write a made-up
        // record into BulletData::list, which must not mix with the shipped ones.
        BossData::list.clear();
        CraftData::list.clear();
        BulletData::list.clear();
        BossData::loadData();
        CraftData::loadData();
        BulletData::loadData();
        GalaxyData::loadData();
        ASSERT_TRUE(e2d::SpriteFrameCache::getInstance().addSpriteFramesWithFile("bullets.plist"));
    }

    void TearDown() override {
        // The game manager is a singleton that outlives the app, so it is emptied while the app
        // still exists.
        GameManager::getInstance()->reset();
        e2d::SpriteFrameCache::getInstance().removeSpriteFramesFromFile("bullets.plist");
        app_.reset();
        e2d::UserDefault::resetInstanceForTesting();
        std::error_code ignored;
        // The error_code form does not throw, and a store that was never written is no error.
        std::filesystem::remove(store_, ignored);
    }

    std::unique_ptr<e2d::test::HeadlessApp> app_;
    std::filesystem::path store_;
};

TEST_F(ShippedContent, EveryBossHasItsAnimationAndBulletPictures) {
    ASSERT_FALSE(BossData::list.empty());
    for (const auto& [id, info] : BossData::list) {
        // No parser is passed: only the looks of the boss are checked here, not its pattern.
        Boss* boss = BossManager::createBoss(nullptr, id);
        ASSERT_NE(boss, nullptr) << "boss " << id;
        ASSERT_NE(boss->firstFrame, nullptr) << boss->plistName;
        EXPECT_EQ(boss->getContentSize(), boss->firstFrame->getOriginalSize()) << boss->plistName;
        // Two empty sizes would also compare equal above, so the width is checked by itself.
        EXPECT_GT(boss->getContentSize().width, 0) << boss->plistName;
        ASSERT_NE(boss->animSprite, nullptr);
        // Half the boss's size each way, so a boss of 160 by 120 has its sprite at (80, 60).
        EXPECT_EQ(boss->animSprite->getPosition(),
                  e2d::Vec2(boss->getContentSize().width / 2, boss->getContentSize().height / 2));
        EXPECT_EQ(boss->animSprite->getNumberOfRunningActions(), 1u);
        for (const std::string& picture : {info.simple_bullet_texture, info.action_bullet_texture}) {
            EXPECT_NE(SimpleBullet::create(e2d::Vec2(240, 400), 0, 1, picture.c_str(),
                                           MovingSprite::TextureResType::PLIST),
                      nullptr)
                << "boss " << id << " bullet " << picture;
        }
    }
}

TEST_F(ShippedContent, EveryCraftLevelHasAPictureWithItsDeadPointAndSlotsOnIt) {
    ASSERT_FALSE(CraftData::list.empty());
    for (const auto& [id, info] : CraftData::list) {
        // Levels count from 1 and armor has one entry per level, so its size is the highest level;
        // the per-level lists are read at level - 1.
        for (int level = 1; level <= static_cast<int>(info.armor.size()); ++level) {
            SpaceCraft* craft = SpaceCraft::create(info, level);
            ASSERT_NE(craft, nullptr) << "craft " << id << " level " << level;
            const e2d::Size size = craft->getContentSize();
            EXPECT_GT(size.width, 0) << "craft " << id << " level " << level;
            // The dead point, seen from the centre, lies on the picture.
            const e2d::Vec2 dead = e2d::Vec2(size.width / 2, size.height / 2) - craft->hitOffset;
            // hitOffset runs from the dead point to the centre. On a 100 by 80 picture with the
            // dead point at (50, 30) it is (0, 10), and (50, 40) minus that is (50, 30) again.
            EXPECT_EQ(dead, craft->deadPoint);
            EXPECT_TRUE(e2d::Rect(0, 0, size.width, size.height).containsPoint(dead))
                << "craft " << id << " level " << level;
            EXPECT_EQ(craft->slotOffsets.size(), info.slotPositions[level - 1].size());
            EXPECT_LE(craft->slots, static_cast<int>(craft->slotOffsets.size()))
                << "every used slot has a position";
        }
    }
}

TEST_F(ShippedContent, EveryLevelHasAPatternAndABoss) {
    ASSERT_FALSE(GalaxyData::galaxies.empty());
    for (const auto& [galaxyId, galaxy] : GalaxyData::galaxies) {
        for (int level = 1; level <= AppConst::MAX_LEVEL_OF_GALAXY; ++level) {
            // A fresh record for each level, so a value left unset by the reader cannot carry over
            // from the level before.
            LevelInfo info;
            LevelData::readLevelInfo(info, galaxyId, level);
            std::unique_ptr<BulletMLParser> parser(
                BulletMLManager::getInstance()->parseML(info.bulletml_file));
            // Not fatal, so one run lists every file that does not parse; the boss below can be
            // built with a null parser.
            EXPECT_NE(parser, nullptr) << galaxyId << "-" << level << ": " << info.bulletml_file;
            Boss* boss = BossManager::createBoss(parser.get(), info.bossId);
            ASSERT_NE(boss, nullptr);
            EXPECT_EQ(boss->id, info.bossId) << galaxyId << "-" << level;
            EXPECT_EQ(info.time_star.size(), 3u) << galaxyId << "-" << level;
            // Lets go of this round's autoreleased objects while the parser they were built with
            // still exists; it is destroyed at the end of the iteration.
            e2d::AutoreleasePool::getInstance().clear();
        }
    }
}

} // namespace
} // namespace kt_game_skyrift::testing
