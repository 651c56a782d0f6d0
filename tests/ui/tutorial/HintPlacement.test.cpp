// Where a tutorial hint's words go: beside a price they keep room where the
// screen has it, and come up to their neighbours only where it has not.
#include "ui/tutorial/HintPlacement.h"

#include "../ScreenTestbed.h"
#include "data/AppConst.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace screen_test {
namespace {

class HintPlacementTest : public ScreenTestbed {
protected:
    void SetUp() override {
        ScreenTestbed::SetUp();
        e2d::Scene* scene = e2d::Scene::create();
        layer = e2d::Layer::create();
        scene->addChild(layer);
        show(scene);
        arrow = e2d::Sprite::createWithSpriteFrameName(AppConst::TUTOR_ARROW);
        ASSERT_NE(arrow, nullptr);
        layer->addChild(arrow);
        words = e2d::Label::createWithTTF("Buy a ship", AppConst::FONT_ASPACE, 20);
        layer->addChild(words);
    }
    // The gap between two boxes (0 when they touch or overlap).
    static float gapBetween(const e2d::Rect& a, const e2d::Rect& b) {
        const float dx = std::max({0.f, b.getMinX() - a.getMaxX(), a.getMinX() - b.getMaxX()});
        const float dy = std::max({0.f, b.getMinY() - a.getMaxY(), a.getMinY() - b.getMaxY()});
        return std::max(dx, dy);
    }
    static float nearest(const e2d::Rect& box, const std::vector<e2d::Rect>& others) {
        float best = 1e9f;
        for (const e2d::Rect& other : others)
            best = std::min(best, gapBetween(box, other));
        return best;
    }

    e2d::Layer* layer = nullptr;
    e2d::Sprite* arrow = nullptr;
    e2d::Label* words = nullptr;
    const e2d::Rect screen{e2d::Vec2(4, 4), e2d::Size(472, 792)};
};

// A shop cell: the BUY button pointed at, its name and price above it. The
// words first stand flush right of the price, on its line, as a table place
// that happened to miss it by a point would put them.
TEST_F(HintPlacementTest, WordsBesideAPriceMoveToKeepTheirRoom) {
    const e2d::Rect target(e2d::Vec2(260, 500), e2d::Size(110, 40));
    const e2d::Rect price(e2d::Vec2(260, 545), e2d::Size(60, 18));
    const std::vector<e2d::Rect> obstacles = {price, e2d::Rect(e2d::Vec2(260, 570), e2d::Size(80, 20))};
    arrow->setPosition(e2d::Vec2(400, 470));
    words->setPosition(price.getMaxX() + 1 + words->getContentSize().width / 2, price.getMidY());
    ASSERT_LT(nearest(HintPlacement::worldBox(*words), obstacles), 2.f);

    ASSERT_TRUE(HintPlacement::place(*arrow, *words, target, obstacles, screen));
    EXPECT_GE(nearest(HintPlacement::worldBox(*words), obstacles), 8.f);
    EXPECT_GE(nearest(HintPlacement::worldBox(*arrow), obstacles), 4.f);
    EXPECT_FALSE(HintPlacement::worldBox(*words).intersectsRect(target));
}

// Obstacles ring the control so closely that no spot leaves the words their
// room: they still find a spot that covers nothing.
TEST_F(HintPlacementTest, ACrowdedScreenStillGetsItsHintWithoutRoom) {
    const e2d::Rect target(e2d::Vec2(200, 380), e2d::Size(80, 40));
    std::vector<e2d::Rect> obstacles;
    const float wordsHeight = words->getContentSize().height;
    // Rows of buttons above and below the control's row, one words' height
    // plus two points apart, across the whole screen.
    for (float y = 40; y < 780; y += wordsHeight + 2 + 30) {
        if (y + 30 > target.getMinY() - 2 && y < target.getMaxY() + 2) continue;
        obstacles.push_back(e2d::Rect(e2d::Vec2(4, y), e2d::Size(472, 30)));
    }
    arrow->setPosition(target.getMidX(), target.getMidY());
    words->setPosition(target.getMidX(), target.getMidY());

    ASSERT_TRUE(HintPlacement::place(*arrow, *words, target, obstacles, screen));
    const e2d::Rect wordsBox = HintPlacement::worldBox(*words);
    EXPECT_LT(nearest(wordsBox, obstacles), 8.f) << "no spot had the room; the fixture is too loose";
    for (const e2d::Rect& other : obstacles)
        EXPECT_FALSE(wordsBox.intersectsRect(other));
    EXPECT_FALSE(wordsBox.intersectsRect(target));
}

} // namespace
} // namespace screen_test
