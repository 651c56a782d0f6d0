// A bullet run's list: bullets leave from their places, marked together or one
// at a time, and those that stay keep their order, also after the list has
// been closed up and the places have moved.
#include "game/BulletRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/GameFixture.h"
#include "game/SimpleBullet.h"

namespace kt_game_skyrift::testing {
namespace {

class BulletRunList : public GameFixture {
protected:
    EnemyBullet* newBullet() {
        SimpleBullet* bullet = SimpleBullet::create(e2d::Vec2(static_cast<float>(made_.size()), 400), 0, 0,
                                                    SIMPLE_FRAME, EnemyBullet::TextureResType::PLIST);
        EXPECT_NE(bullet, nullptr);
        bullet->retain();
        made_.push_back(bullet);
        return bullet;
    }

    void TearDown() override {
        for (EnemyBullet* bullet : made_)
            bullet->release();
        GameFixture::TearDown();
    }

    std::vector<EnemyBullet*> made_;
};

TEST_F(BulletRunList, LeaversGoAndTheRestKeepTheirOrderThroughCloseUps) {
    BulletRun* run = BulletRun::create();
    run->retain();
    std::vector<EnemyBullet*> expected;
    for (int i = 0; i < 60; ++i) {
        expected.push_back(newBullet());
        run->add(expected.back());
    }
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<EnemyBullet*> leaving;
        for (size_t i = static_cast<size_t>(round % 3); i < expected.size(); i += 3) {
            run->markLeaving(expected[i]);
            leaving.push_back(expected[i]);
        }
        // Taken out by itself while the marks wait, and one marked twice.
        EnemyBullet* alone = expected.back();
        run->remove(alone);
        run->markLeaving(leaving.front());
        run->removeMarked();
        leaving.push_back(alone);
        std::erase_if(expected, [&](EnemyBullet* b) { return std::count(leaving.begin(), leaving.end(), b); });
        EXPECT_EQ(run->getBullets(), expected);
        for (EnemyBullet* gone : leaving)
            EXPECT_EQ(gone->getRun(), nullptr);
        for (EnemyBullet* staying : expected)
            EXPECT_EQ(staying->getRun(), run);
        for (int i = 0; i < 5; ++i) {
            expected.push_back(newBullet());
            run->add(expected.back());
        }
        EXPECT_EQ(run->getBullets(), expected);
    }
    for (EnemyBullet* bullet : expected)
        run->remove(bullet);
    EXPECT_TRUE(run->empty());
    run->release();
}

} // namespace
} // namespace kt_game_skyrift::testing
