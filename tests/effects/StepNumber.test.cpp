// The counting label on a headless director: the numbers it shows tick by
// tick, the size event, and counts interrupted or reset.
#include "effects/StepNumber.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessApp.h"

namespace {

using tovik::ui::StepNumber;

// Each test gets a fresh label inside a running scene, because a count needs frames: setValue
// makes the first tick itself and app.advance drives the others. sizeEvents counts the size
// announcements that arrive through the director's dispatcher.
class StepNumberTest : public testing::Test {
protected:
    void SetUp() override {
        scene = app.runScene(e2d::Scene::create());
        number = StepNumber::create();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use number
        // without checking it.
        ASSERT_NE(number, nullptr);
        scene->addChild(number);
        app.director().getEventDispatcher()->addCustomEventListener(
            StepNumber::EVENT_SIZE_CHANGED, [this](e2d::EventCustom*) { ++sizeEvents; });
    }
    // The numbers shown after each of `frames` frames, starting with the one shown now.
    std::vector<int> shown(int frames) {
        // setValue has already ticked once by the time this is called, so the number before any
        // frame belongs in the list, which ends up with frames + 1 entries.
        std::vector<int> values{number->getValue()};
        for (int i = 0; i < frames; ++i) {
            app.advance(1);
            values.push_back(number->getValue());
        }
        return values;
    }
    std::string text() const { return number->getLabel()->getString(); }

    e2d::test::HeadlessApp app;
    e2d::Scene* scene = nullptr;
    StepNumber* number = nullptr;
    int sizeEvents = 0;
};

TEST_F(StepNumberTest, StartsAtZeroAnchoredByItsLeftMiddle) {
    EXPECT_EQ(number->getValue(), 0);
    EXPECT_EQ(text(), "0 pts");
    EXPECT_EQ(number->getAnchorPoint(), e2d::Vec2(0, 0.5f));
    const e2d::Size size = number->getLabel()->getContentSize();
    EXPECT_EQ(number->getContentSize(), size);
    EXPECT_EQ(number->getLabel()->getPosition(), e2d::Vec2(size.width / 2, -size.height / 2));
}

// A tick covers a tenth of the remaining distance, cut to a whole number but at least 1. From 0 to
// 1000 that is 100, then 900 / 10 = 90 for 190, then 810 / 10 = 81 for 271. From 5 to 0 the tenth
// is cut to 0, so the number moves by 1 each time.
TEST_F(StepNumberTest, CountsATenthOfTheDistanceEachTick) {
    const struct {
        int from, to;
        std::vector<int> firstTicks;
        // Zero leaves the length of the count unchecked.
        int ticksToEnd;
    } cases[] = {
        {0, 1000, {100, 190, 271, 343}, 0}, {5, 0, {4, 3, 2, 1, 0}, 5}, {0, 12, {1, 2, 3}, 12},
        {-20, 20, {-16, -13, -10}, 0},      {1000, 0, {900, 810}, 0},   {7, 7, {7}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        number->reset(c.from);
        number->setValue(c.to);
        std::vector<int> values = shown(400);
        std::vector<int> first(values.begin(), values.begin() + c.firstTicks.size());
        EXPECT_EQ(first, c.firstTicks);
        EXPECT_EQ(values.back(), c.to);
        const auto end = std::find(values.begin(), values.end(), c.to);
        if (c.ticksToEnd > 0) {
            // The first entry is already a tick, hence the + 1: counting from 5 finds 0 at index
            // 4, after 5 ticks.
            EXPECT_EQ(end - values.begin() + 1, c.ticksToEnd) << "one tick per frame";
        }
        for (size_t i = 1; i < values.size(); ++i) {
            EXPECT_LE(std::abs(values[i] - c.to), std::abs(values[i - 1] - c.to)) << "never overshoots";
        }
    }
}

TEST_F(StepNumberTest, SuffixFollowsTheNumberFromTheNextChange) {
    number->setSuffix(" gold");
    EXPECT_EQ(text(), "0 pts");
    number->reset(30);
    EXPECT_EQ(text(), "30 gold");
    EXPECT_EQ(number->getContentSize(), number->getLabel()->getContentSize());
}

TEST_F(StepNumberTest, SettingTheShownValueOnlyRefreshesTheText) {
    number->reset(0);
    // Cleared after the reset so that only announcements caused by setValue are counted.
    sizeEvents = 0;
    number->setValue(0);
    // No suffix was set, so the "pts" of the initial text is gone once a number has been written.
    EXPECT_EQ(text(), "0");
    EXPECT_EQ(sizeEvents, 1);
    shown(5);
    EXPECT_EQ(sizeEvents, 1) << "nothing left to count";
}

TEST_F(StepNumberTest, ASecondTargetCountsOnFromTheNumberShown) {
    number->setValue(1000);
    shown(2);
    ASSERT_EQ(number->getValue(), 271);
    number->setValue(0);
    // A tenth of 271 is cut to 27, so 244 shows before another frame has run.
    EXPECT_EQ(number->getValue(), 271 - 27) << "the first tick towards the new target comes at once";
    const std::vector<int> values = shown(300);
    EXPECT_EQ(values.back(), 0);
    // Sorted when read backwards means never rising when read forwards, so a leftover tick towards
    // 1000 would show up here.
    EXPECT_TRUE(std::is_sorted(values.rbegin(), values.rend())) << "only downwards from there";
}

TEST_F(StepNumberTest, ResetLeavesTheTargetSoTheSameValueShowsAtOnce) {
    number->reset(50);
    // reset changes the number shown but not the target, which is still the initial 0. The
    // setValue(50) below then has no distance to cover and must not start a count.
    EXPECT_EQ(number->getTargetValue(), 0);
    EXPECT_EQ(text(), "50");
    number->setValue(50);
    EXPECT_EQ(number->getValue(), 50);
    EXPECT_EQ(shown(3).back(), 50);
}

TEST_F(StepNumberTest, EveryTextChangeAnnouncesTheSize) {
    number->reset(0);
    sizeEvents = 0;
    number->setValue(3);
    shown(10);
    // setValue announces the 1 itself and the next two frames announce 2 and 3; the remaining
    // eight frames change no text and stay silent.
    EXPECT_EQ(sizeEvents, 3) << "1, 2, 3";
    sizeEvents = 0;
    number->setFontTTF({"livewired.ttf", 45});
    number->enableShadow(e2d::Color4B(0, 0, 0, 255), e2d::Size(1, -1), 1);
    number->enableOutline(e2d::Color4B(0, 0, 0, 255), 1);
    EXPECT_EQ(sizeEvents, 3);
    number->enableGlow(e2d::Color4B(255, 255, 0, 255));
    number->setTextColor(e2d::Color4B(255, 255, 0, 255));
    EXPECT_EQ(sizeEvents, 3) << "colours leave the size alone";
    EXPECT_EQ(number->getContentSize(), number->getLabel()->getContentSize());
}

} // namespace
