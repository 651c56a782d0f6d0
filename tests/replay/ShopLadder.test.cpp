// The shipped shop has no traps: a campaign that wins every level once and spends
// its gold by the campaign's strategy buys every craft and bullet type, and each
// purchase, at level 1, beats what it replaces at the level the campaign had it
// (damage per second and hull, from the catalogues); no item at level 1 is worse
// than the top level of the one before it, and no upgrade makes an item worse.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/AppConst.h"
#include "data/BulletData.h"
#include "data/CraftData.h"
#include "data/GalaxyData.h"
#include "data/LevelData.h"
#include "data/UserInfo.h"
#include "game/SpaceCraft.h"
#include "tools/CampaignShopper.h"
#include "tools/HeadlessGame.h"

namespace kt_game_skyrift::tools {
namespace {

// A slot fires once its cool-down has passed, on the step after the last one it waits.
double damagePerSecondPerSlot(const BulletInfo& b, int level) {
    const size_t i = static_cast<size_t>(level - 1);
    if (i >= b.damage.size() || i >= b.reload.size()) return 0;
    return b.damage[i] * 60.0 / (SpaceCraft::reloadSteps(b.reload[i]) + 1);
}

int hull(const CraftInfo& c, int level) {
    const size_t i = static_cast<size_t>(level - 1);
    return i < c.armor.size() ? c.HP + c.armor[i] : 0;
}

int slots(const CraftInfo& c, int level) {
    const size_t i = static_cast<size_t>(level - 1);
    return i < c.slots.size() ? c.slots[i] : 0;
}

int levels(const std::vector<int>& upgPrice) {
    return static_cast<int>(upgPrice.size()) + 1;
}

// What the campaign flies, and a purchase as it was made.
struct Flown {
    int craftId = 1, craftLevel = 1, bulletId = 1, bulletLevel = 1;
    double damagePerSecond() const {
        return slots(CraftData::getCraftInfo(craftId), craftLevel) *
               damagePerSecondPerSlot(BulletData::getBulletInfo(bulletId), bulletLevel);
    }
    int hull() const { return tools::hull(CraftData::getCraftInfo(craftId), craftLevel); }
};
struct Purchase {
    std::string where; // the level after which it was bought, "G-L"
    Flown before, after;
};

class ShopLadder : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = std::make_unique<HeadlessGame>(HeadlessGame::Options{});
        ASSERT_TRUE(game_->ready());
        ASSERT_GE(CraftData::list.size(), 2u);
        ASSERT_GE(BulletData::list.size(), 2u);
    }

    // Every level won once, in order, and the gold spent after each.
    std::map<std::string, Purchase> playCampaign() const {
        UserInfo& user = *UserInfo::getInstance();
        user.gold = 0;
        user.craftId = CraftData::list.begin()->first;
        user.bulletId = BulletData::list.begin()->first;
        user.ownedCrafts = {user.craftId};
        user.ownedBullets = {user.bulletId};
        user.craftLevels = {{user.craftId, 1}};
        user.bulletLevels = {{user.bulletId, 1}};
        std::map<std::string, Purchase> bought;
        for (const auto& [galaxyId, galaxy] : GalaxyData::galaxies) {
            for (int level = 1; level <= AppConst::MAX_LEVEL_OF_GALAXY; ++level) {
                LevelInfo info;
                if (!LevelData::readLevelInfo(info, galaxyId, level)) continue;
                user.gold += info.gold;
                Flown current = flown(user);
                for (const std::string& step : CampaignShopper::spend(user)) {
                    // Gold only falls within one spending, so its purchases all come before its upgrades.
                    if (step.rfind("buy ", 0) != 0) continue;
                    Purchase& p = bought[step];
                    p.where = std::to_string(galaxyId) + "-" + std::to_string(level);
                    p.before = p.after = current;
                    const int id = std::stoi(step.substr(step.rfind(' ') + 1));
                    if (step.find("craft") != std::string::npos) {
                        p.after.craftId = id;
                        p.after.craftLevel = 1;
                    } else {
                        p.after.bulletId = id;
                        p.after.bulletLevel = 1;
                    }
                    current = p.after;
                }
            }
        }
        return bought;
    }

    static Flown flown(UserInfo& user) {
        return {user.craftId, user.levelOfCraft(user.craftId), user.bulletId, user.levelOfBullet(user.bulletId)};
    }

    std::unique_ptr<HeadlessGame> game_;
};

TEST_F(ShopLadder, EveryItemIsBoughtInOneCampaignAndBeatsWhatItReplaces) {
    const std::map<std::string, Purchase> bought = playCampaign();
    for (auto it = std::next(CraftData::list.begin()); it != CraftData::list.end(); ++it) {
        const std::string step = "buy craft " + std::to_string(it->first);
        ASSERT_EQ(bought.count(step), 1u) << it->second.name << " is never affordable in one campaign";
        const Purchase& p = bought.at(step);
        EXPECT_GT(p.after.damagePerSecond(), p.before.damagePerSecond())
            << it->second.name << " bought after " << p.where << " hits softer than craft " << p.before.craftId
            << " at level " << p.before.craftLevel;
        EXPECT_GT(p.after.hull(), p.before.hull())
            << it->second.name << " bought after " << p.where << " has less hull than craft " << p.before.craftId
            << " at level " << p.before.craftLevel;
    }
    for (auto it = std::next(BulletData::list.begin()); it != BulletData::list.end(); ++it) {
        const std::string step = "buy bullet " + std::to_string(it->first);
        ASSERT_EQ(bought.count(step), 1u) << it->second.name << " is never affordable in one campaign";
        const Purchase& p = bought.at(step);
        EXPECT_GT(p.after.damagePerSecond(), p.before.damagePerSecond())
            << it->second.name << " bought after " << p.where << " hits softer than bullet " << p.before.bulletId
            << " at level " << p.before.bulletLevel;
    }
}

// A player who maxes an item before moving on is not punished either.
TEST_F(ShopLadder, NoItemAtLevelOneIsWorseThanThePreviousAtItsTop) {
    for (auto it = std::next(CraftData::list.begin()); it != CraftData::list.end(); ++it) {
        const CraftInfo& previous = std::prev(it)->second;
        const int top = levels(previous.upgPrice);
        EXPECT_GE(slots(it->second, 1), slots(previous, top)) << it->second.name << " vs " << previous.name;
        EXPECT_GT(hull(it->second, 1), hull(previous, top)) << it->second.name << " vs " << previous.name;
    }
    for (auto it = std::next(BulletData::list.begin()); it != BulletData::list.end(); ++it) {
        const BulletInfo& previous = std::prev(it)->second;
        EXPECT_GT(damagePerSecondPerSlot(it->second, 1), damagePerSecondPerSlot(previous, levels(previous.upgPrice)))
            << it->second.name << " vs " << previous.name;
    }
}

TEST_F(ShopLadder, NoUpgradeMakesAnItemWorse) {
    for (const auto& [id, c] : CraftData::list) {
        for (int level = 2; level <= levels(c.upgPrice); ++level) {
            EXPECT_GE(slots(c, level), slots(c, level - 1)) << c.name << " level " << level;
            EXPECT_GT(hull(c, level), hull(c, level - 1)) << c.name << " level " << level;
        }
    }
    for (const auto& [id, b] : BulletData::list) {
        for (int level = 2; level <= levels(b.upgPrice); ++level) {
            EXPECT_GT(damagePerSecondPerSlot(b, level), damagePerSecondPerSlot(b, level - 1))
                << b.name << " level " << level;
        }
    }
}

} // namespace
} // namespace kt_game_skyrift::tools
