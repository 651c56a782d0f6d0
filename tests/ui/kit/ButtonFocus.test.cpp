// The focus that keys and a gamepad move: which buttons take it and in what
// order, the popup on top keeping it to itself, and a press that is a tap.
#include "ui/kit/ButtonFocus.h"

#include "ScreenFixture.h"
#include "data/AppConst.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventKeyboard.h"
#include "engine/ui/Button.h"
#include "ui/MessagePopup.h"
#include "ui/kit/ButtonFactory.h"

namespace popup_test {
namespace {

using kt_game_skyrift::AppConst;
using kt_game_skyrift::ButtonFocus;
using Key = e2d::EventKeyboard::KeyCode;

// Tells buttons apart by where they stand: a finished tap on a button made by button() adds that
// button's position to pressed, so positions within a test must differ.
class ButtonFocusTest : public ScreenFixture {
protected:
    e2d::ui::Button* button(float x, float y) {
        auto* b = kt_game_skyrift::ButtonFactory::create(
            AppConst::BTN_OK_NORMAL, AppConst::BTN_OK_CLICKED,
            [this, x, y](e2d::Ref*, e2d::ui::Widget::TouchEventType t) {
                if (t == e2d::ui::Widget::TouchEventType::ENDED) pressed.push_back(e2d::Vec2(x, y));
            });
        b->setPosition(x, y);
        kitScreen->addChild(b);
        return b;
    }
    // Sends one half of a key stroke, down or up, so a test can check which half acts.
    void key(Key code, bool down) {
        e2d::EventKeyboard event(code, down);
        app->director().getEventDispatcher()->dispatchEvent(&event);
    }
    std::vector<e2d::Vec2> pressed;
};

TEST_F(ButtonFocusTest, OnlyWhatATapCouldPressInReadingOrder) {
    e2d::ui::Button* low = button(200, 300);
    e2d::ui::Button* right = button(330, 600);
    e2d::ui::Button* left = button(110, 600);
    e2d::ui::Button* sameRow = button(220, 605); // a few points off the row still reads with it
    button(240, 700)->setVisible(false);
    button(240, 650)->setEnabled(false);
    button(-100, 400); // off screen (a page turned away)
    // Rows read from the top and each row from the left. By height alone sameRow, at 605, would
    // come before left, at 600; counted as one row, x decides: 110, 220, 330. Then comes low at
    // 300. The hidden, disabled and off-screen buttons are left out.
    EXPECT_EQ(ButtonFocus::pressable(*kitScreen), (std::vector<e2d::ui::Button*>{left, sameRow, right, low}));

    // A popup on top keeps the focus to its own buttons.
    kt_game_skyrift::MessagePopup* box = kitScreen->showMessage(AppConst::MESS_QUIT, kt_game_skyrift::OK_NO);
    const std::vector<e2d::ui::Button*> inBox = ButtonFocus::pressable(*kitScreen);
    ASSERT_EQ(inBox.size(), 2u);
    for (e2d::ui::Button* b : inBox)
        EXPECT_EQ(b->getParent(), box);
}

TEST_F(ButtonFocusTest, KeysStepWrapAndPressWithATap) {
    kitScreen->setBackKeyEnabled(true);
    button(100, 600);
    button(300, 600);
    button(200, 200);
    key(Key::KEY_ENTER, true);
    key(Key::KEY_ENTER, false);
    EXPECT_EQ(pressed, (std::vector<e2d::Vec2>{{100, 600}}))
        << "with no focus yet the first button is pressed";
    // Focus is on the first of three buttons, so the steps go to (300, 600), (200, 200) and back
    // to (100, 600). Arrows and letter keys step alike.
    for (Key step : {Key::KEY_DOWN_ARROW, Key::KEY_D, Key::KEY_RIGHT_ARROW}) {
        key(step, true);
        key(step, false);
    }
    ASSERT_NE(kitScreen->getFocus().focused(), nullptr);
    EXPECT_EQ(kitScreen->getFocus().focused()->getPosition(), e2d::Vec2(100, 600))
        << "three steps wrap round";
    // Only the down half of the arrow and only the up half of the space key are sent: a step is
    // taken when the key goes down, a press when it is let go.
    key(Key::KEY_UP_ARROW, true);
    key(Key::KEY_SPACE, false);
    EXPECT_EQ(pressed.back(), e2d::Vec2(200, 200)) << "one step back wraps to the last";
    EXPECT_EQ(touchesBeneath, 0) << "the tap hit the button, not the screen";

    // A box over the screen: the key taps its button, and the buttons beneath stay untouched.
    bool answered = false;
    kitScreen->showMessage(AppConst::MESS_QUIT, kt_game_skyrift::OK)->setOKCallback([&](e2d::Ref*, void*) {
        answered = true;
    });
    const size_t before = pressed.size();
    key(Key::KEY_ENTER, false);
    EXPECT_TRUE(answered);
    EXPECT_EQ(pressed.size(), before);
    // The box needs a step of time to go away before the focus is asked for again.
    app->advance(1);
    EXPECT_EQ(kitScreen->getFocus().focused(), nullptr) << "the focused OK went with its box";
}

TEST_F(ButtonFocusTest, TabStepsForwardAndShiftTabBack) {
    kitScreen->setBackKeyEnabled(true);
    button(100, 600);
    button(300, 600);
    button(200, 200);
    // Returns where the focus stands after one full key stroke. It dereferences the focused
    // button, so there must be one to focus.
    const auto step = [this](Key code) {
        key(code, true);
        key(code, false);
        return kitScreen->getFocus().focused()->getPosition();
    };
    // With no focus yet, the first Tab lands on the first button and does not skip to the second.
    EXPECT_EQ(step(Key::KEY_TAB), e2d::Vec2(100, 600));
    EXPECT_EQ(step(Key::KEY_TAB), e2d::Vec2(300, 600));
    EXPECT_EQ(step(Key::KEY_BACK_TAB), e2d::Vec2(100, 600));
    EXPECT_EQ(step(Key::KEY_BACK_TAB), e2d::Vec2(200, 200)) << "back from the first wraps to the last";
}

// With no buttons there is nothing to wrap around: press() reports false and a step leaves the
// focus null.
TEST_F(ButtonFocusTest, NothingToPressIsNoPress) {
    EXPECT_FALSE(kitScreen->getFocus().press());
    kitScreen->getFocus().move(1);
    EXPECT_EQ(kitScreen->getFocus().focused(), nullptr);
}

} // namespace
} // namespace popup_test
