// The campaign loop on the shipped content, over its first levels: what the
// opening of the game promises (a fresh guest wins the first two levels at
// once and spends what it earns in the shop; a pilot that never moves cannot
// win level 1-3) and how the loop treats a lost level.
#include "tools/Campaign.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/UserInfo.h"
#include "tools/HeadlessGame.h"

namespace kt_game_skyrift::tools {
namespace {

// Plays short campaigns in the first galaxy and inspects the list of attempts they return. Each
// test gets a fresh HeadlessGame, and play turns a pilot, a last level and an attempt limit into
// campaign settings and runs them on it. The user's gold and equipment live in the UserInfo
// singleton, which the campaign changes as it goes, so starting values must be read before play is
// called.
class CampaignLoop : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = std::make_unique<HeadlessGame>(HeadlessGame::Options{});
        ASSERT_TRUE(game_->ready());
    }
    void TearDown() override { game_.reset(); }

    std::vector<Campaign::Attempt> play(const Pilot::Settings& pilot, int lastLevel, int maxAttempts,
                                        bool keepGoing = false) {
        Campaign::Settings settings;
        settings.run.pilot = pilot;
        // Nothing is looked at on screen, so drawing is skipped.
        settings.run.draw = false;
        settings.lastGalaxy = 1;
        settings.lastLevel = lastLevel;
        settings.maxAttempts = maxAttempts;
        settings.keepGoing = keepGoing;
        return Campaign(settings).play(*game_);
    }

    std::unique_ptr<HeadlessGame> game_;
};

TEST_F(CampaignLoop, AFreshGuestWinsTheOpeningAndSpendsItsGold) {
    const int startGold = UserInfo::getInstance()->gold;
    const std::vector<Campaign::Attempt> attempts = play(Pilot::Settings::strong(), 2, 3);
    // Two entries for two levels means neither was repeated; the loop below also indexes both.
    ASSERT_EQ(attempts.size(), 2u);
    int earned = 0;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(attempts[i].level, i + 1);
        EXPECT_EQ(attempts[i].attempt, 1);
        EXPECT_TRUE(attempts[i].outcome.won) << "level 1-" << i + 1;
        earned += attempts[i].outcome.gold + attempts[i].outcome.bonus;
    }
    const UserInfo& user = *UserInfo::getInstance();
    EXPECT_EQ(user.gold, attempts.back().goldAfter);
    // With nothing bought, the gold would equal the start plus the earnings: 0 at the start and
    // 100 earned would leave exactly 100.
    EXPECT_LT(user.gold, startGold + earned) << "the gold earned should have bought something";
    const Campaign::Attempt& second = attempts[1];
    // The levels are summed so that an upgrade to either the craft or the bullet is enough.
    EXPECT_GT(second.craftLevel + second.bulletLevel, attempts[0].craftLevel + attempts[0].bulletLevel)
        << "the second level should be flown with what the first one's gold bought";
    const Campaign::Summary summary = Campaign::summarise(attempts);
    EXPECT_TRUE(summary.completed);
    EXPECT_EQ(summary.goldEarned, earned);
    EXPECT_EQ(summary.mostAttempts, 1);
}

TEST_F(CampaignLoop, APilotThatNeverMovesLosesLevelThree) {
    // One attempt per level with keepGoing set: a loss does not end the campaign, so exactly three
    // entries come back, whichever levels were lost.
    const std::vector<Campaign::Attempt> attempts = play(Pilot::Settings::still(), 3, 1, true);
    ASSERT_EQ(attempts.size(), 3u);
    EXPECT_EQ(attempts.back().level, 3);
    // finished separates a real defeat from a run that was merely cut off.
    EXPECT_TRUE(attempts.back().outcome.finished);
    EXPECT_FALSE(attempts.back().outcome.won);
}

TEST_F(CampaignLoop, ALostLevelIsFlownAgainUpToTheLimitAndThenTheCampaignStops) {
    const std::vector<Campaign::Attempt> attempts = play(Pilot::Settings::still(), 3, 2);
    ASSERT_FALSE(attempts.empty());
    // The level where the pilot fails is taken from the last attempt, not assumed, so the test
    // survives changes in difficulty as long as one of the three levels defeats it.
    const Campaign::Attempt& last = attempts.back();
    EXPECT_FALSE(last.outcome.won);
    EXPECT_EQ(last.attempt, 2);
    int atThatLevel = 0;
    for (const Campaign::Attempt& a : attempts)
        atThatLevel += a.level == last.level ? 1 : 0;
    EXPECT_EQ(atThatLevel, 2);
    EXPECT_FALSE(Campaign::summarise(attempts).completed);
}

} // namespace
} // namespace kt_game_skyrift::tools
