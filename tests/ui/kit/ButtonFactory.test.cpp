/*
 * Checks the buttons made by ButtonFactory by sending touches through the headless app to a button
 * on a bare layer. A click counts only when the touch ends on the button, while a touch handler
 * hears each phase. The layer's own listener counts what gets past the button, and a button whose
 * pictures cannot be found must still be usable.
 */
#include "ui/kit/ButtonFactory.h"

#include "../PopupFixture.h"
#include "data/AppConst.h"

namespace popup_test {
namespace {

using kt_game_skyrift::AppConst;
using kt_game_skyrift::ButtonFactory;

class ButtonFactoryTest : public PopupFixture {
protected:
    // Adds the button at a fixed point on the layer, which the last test taps by its coordinates.
    e2d::ui::Button* placed(e2d::ui::Button* button) {
        button->setPosition(240, 400);
        screen->addChild(button);
        return button;
    }
};

TEST_F(ButtonFactoryTest, ClickingButtonActsOnlyOnATouchEndedOnIt) {
    int clicks = 0;
    e2d::ui::Button* button = placed(ButtonFactory::createClicking(
        AppConst::BTN_OK_NORMAL, AppConst::BTN_OK_CLICKED, [&](e2d::Ref* sender) {
            ++clicks;
            EXPECT_NE(sender, nullptr);
        }));
    ASSERT_GT(button->getContentSize().width, 0.0f) << "the picture comes from the sheet";
    const e2d::Vec2 on = e2d::test::HeadlessApp::centerOf(*button);

    app->touchBegan(on);
    app->touchMoved(on + e2d::Vec2(1, 0));
    EXPECT_EQ(clicks, 0) << "pressing and moving do not click";
    app->touchEnded(on);
    EXPECT_EQ(clicks, 1);

    app->touchBegan(on);
    app->touchMoved(e2d::Vec2(10, 10));
    app->touchEnded(e2d::Vec2(10, 10));
    EXPECT_EQ(clicks, 1) << "released off the button";
    EXPECT_EQ(touchesBeneath, 0) << "the button claims its touches";
}

TEST_F(ButtonFactoryTest, TouchHandlerHearsEveryPhase) {
    std::vector<ButtonFactory::TouchEventType> phases;
    e2d::ui::Button* button = placed(ButtonFactory::create(
        AppConst::BTN_OK_NORMAL, AppConst::BTN_OK_CLICKED,
        [&](e2d::Ref*, ButtonFactory::TouchEventType type) { phases.push_back(type); }));
    app->tap(e2d::test::HeadlessApp::centerOf(*button));
    using T = ButtonFactory::TouchEventType;
    // A tap without movement gives exactly these two phases, in this order.
    EXPECT_EQ(phases, (std::vector<T>{T::BEGAN, T::ENDED}));
}

TEST_F(ButtonFactoryTest, OnlyTheEndedPhaseActs) {
    using T = ButtonFactory::TouchEventType;
    for (T type : {T::BEGAN, T::MOVED, T::CANCELED}) {
        EXPECT_FALSE(ButtonFactory::ended(type));
        EXPECT_FALSE(ButtonFactory::endedWithClick(type));
    }
    EXPECT_TRUE(ButtonFactory::ended(T::ENDED));
    EXPECT_TRUE(ButtonFactory::endedWithClick(T::ENDED));
}

TEST_F(ButtonFactoryTest, MissingPicturesStillMakeAButton) {
    e2d::ui::Button* button = ButtonFactory::createClicking("no_such_frame.png", "", {}, nullptr);
    ASSERT_NE(button, nullptr);
    placed(button);
    // Nothing is expected of the tap except that it does not crash with no picture and no handler.
    app->tap(e2d::Vec2(240, 400));
}

} // namespace
} // namespace popup_test
