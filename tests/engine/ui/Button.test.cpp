// Button: acting on release only when released inside, the disabled state,
// and the look while held or dimmed.
#include "engine/ui/Button.h"

#include <vector>

#include "UiFixture.h"
#include "engine/scene/Label.h"

namespace e2d::test {
namespace {

using ui::Button;
using ui::TextureResType;
using TouchType = ui::Widget::TouchEventType;

// Puts one button with three differently coloured pictures into the scene and records what its
// listeners receive. Because each picture is a single flat colour, one pixel is enough to tell
// which of them was drawn.
class ButtonTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        solidFrame("btn_normal", 100, 40, Color4B(0, 0, 255, 255));
        solidFrame("btn_pressed", 100, 40, Color4B(255, 0, 0, 255));
        solidFrame("btn_disabled", 100, 40, Color4B(90, 90, 90, 255));
        button_ = Button::create("btn_normal", "btn_pressed", "btn_disabled", TextureResType::PLIST);
        button_->setPosition(240, 400); // covers x 190..290, y 380..420
        button_->addTouchEventListener([this](Ref*, TouchType type) { events_.push_back(type); });
        // Clicks are counted apart from touch events, since a press can produce several events and
        // still no click.
        button_->addClickEventListener([this](Ref*) { ++clicks_; });
        scene_->addChild(button_);
    }

    Button* button_ = nullptr;
    std::vector<TouchType> events_;
    int clicks_ = 0;
};

TEST_F(ButtonTest, TakesTheNormalPicturesSize) {
    EXPECT_EQ(button_->getContentSize(), Size(100, 40));
}

// One gesture with the events and clicks it should cause. The path needs at least two points, the
// press and the release; those in between are sent as moves.
struct ReleaseCase {
    const char* name;
    std::vector<Vec2> path; // began, moves..., ended at the last point
    std::vector<TouchType> expected;
    int clicks;
};

// Where the finger is lifted decides the outcome, not where it wandered. Leaving the button still
// reports MOVED, and coming back restores the click. A release outside gives CANCELED, and a press
// that began outside gives nothing even if it ends on the button.
TEST_F(ButtonTest, ActsOnReleaseOnlyWhenReleasedInside) {
    const std::vector<ReleaseCase> cases = {
        {"tap inside", {{240, 400}, {240, 400}}, {TouchType::BEGAN, TouchType::ENDED}, 1},
        {"drag within", {{200, 390}, {280, 410}, {285, 415}},
         {TouchType::BEGAN, TouchType::MOVED, TouchType::ENDED}, 1},
        {"slide off and release outside", {{240, 400}, {240, 500}, {240, 500}},
         {TouchType::BEGAN, TouchType::MOVED, TouchType::CANCELED}, 0},
        {"slide off and back in", {{240, 400}, {400, 400}, {250, 400}, {250, 400}},
         {TouchType::BEGAN, TouchType::MOVED, TouchType::MOVED, TouchType::ENDED}, 1},
        {"began outside", {{100, 100}, {240, 400}}, {}, 0},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The button is shared by all the cases, so the records are cleared before each gesture.
        events_.clear();
        clicks_ = 0;
        app_.touchBegan(c.path.front());
        // Skips the first and last points. Writing i + 1 < size avoids subtracting from an
        // unsigned size, and a two-point path sends no moves.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) {
            app_.touchMoved(c.path[i]);
        }
        app_.touchEnded(c.path.back());
        EXPECT_EQ(events_, c.expected);
        EXPECT_EQ(clicks_, c.clicks);
    }
}

TEST_F(ButtonTest, DisabledButtonIgnoresTouches) {
    button_->setEnabled(false);
    app_.tap({240, 400});
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(clicks_, 0);

    button_->setEnabled(true);
    // The same tap works once the button is enabled again, which shows that the disabled state
    // blocked it and not a wrong position.
    app_.tap({240, 400});
    EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonTest, HiddenButtonIgnoresTouches) {
    button_->setVisible(false);
    app_.tap({240, 400});
    EXPECT_TRUE(events_.empty());
}

// The picture follows the finger during a single press: y = 600 is off the button and shows the
// normal picture, while y = 401 is back on it and shows the pressed one.
TEST_F(ButtonTest, ShowsThePressedPictureOnlyWhileHeldOverIt) {
    EXPECT_EQ(button_->getVisiblePicture(), button_->getNormalPicture());
    app_.touchBegan({240, 400});
    EXPECT_EQ(button_->getVisiblePicture(), button_->getPressedPicture());
    app_.touchMoved({240, 600});
    EXPECT_EQ(button_->getVisiblePicture(), button_->getNormalPicture());
    app_.touchMoved({240, 401});
    EXPECT_EQ(button_->getVisiblePicture(), button_->getPressedPicture());
    app_.touchEnded({240, 401});
    EXPECT_EQ(button_->getVisiblePicture(), button_->getNormalPicture());
}

TEST_F(ButtonTest, DimmedButtonShowsTheDisabledPictureInTheFrame) {
    // Only the brightness is changed here, not the enabled state, so the look is tested apart from
    // touch handling.
    button_->setBright(false);
    EXPECT_EQ(button_->getVisiblePicture(), button_->getDisabledPicture());
    Image frame = drawFrame();
    EXPECT_EQ(pixelAt(frame, 240, 400), Color4B(90, 90, 90, 255));

    button_->setBright(true);
    frame = drawFrame();
    EXPECT_EQ(pixelAt(frame, 240, 400), Color4B(0, 0, 255, 255));
}

// The normal picture stays visible in every state and only its colour changes. Releasing must put
// it back to white, or the pressed tint would remain.
TEST_F(ButtonTest, WithoutOwnPicturesPressedAndDimmedTintTheNormalOne) {
    Button* plain = Button::create("btn_normal", "", "", TextureResType::PLIST);
    plain->setPosition(240, 100);
    scene_->addChild(plain);
    app_.touchBegan({240, 100});
    EXPECT_EQ(plain->getVisiblePicture(), plain->getNormalPicture());
    EXPECT_EQ(plain->getNormalPicture()->getColor(), Button::PRESSED_TINT);
    app_.touchEnded({240, 100});
    EXPECT_EQ(plain->getNormalPicture()->getColor(), Color3B::WHITE);
    plain->setBright(false);
    EXPECT_EQ(plain->getNormalPicture()->getColor(), Button::DISABLED_TINT);
}

TEST_F(ButtonTest, NineSlicedButtonDrawsAtItsChosenSize) {
    button_->setScale9Enabled(true);
    // On the 100 x 40 picture this centre rect leaves borders of 10 on all sides, and those are
    // the parts a nine-slice keeps unstretched.
    button_->setCapInsets(Rect(10, 10, 80, 20));
    button_->setContentSize(Size(200, 60)); // x 140..340, y 370..430
    EXPECT_EQ(button_->getContentSize(), Size(200, 60));
    Image frame = drawFrame();
    EXPECT_EQ(pixelAt(frame, 145, 375), Color4B(0, 0, 255, 255));
    EXPECT_EQ(pixelAt(frame, 335, 425), Color4B(0, 0, 255, 255));
    EXPECT_EQ(pixelAt(frame, 135, 400), Color4B(0, 0, 0, 255));
    // This point lies beyond the old right edge at x = 290, so a click proves that the touch area
    // grew along with the drawing.
    app_.tap({330, 420});
    EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonTest, TitleIsCentred) {
    button_->setTitleText("OK");
    button_->setTitleFontSize(20);
    ASSERT_NE(button_->getTitleRenderer(), nullptr);
    EXPECT_EQ(button_->getTitleText(), "OK");
    // Half of 100 x 40, measured from the button's own lower left corner. The title must not
    // change the button's size.
    EXPECT_EQ(button_->getTitleRenderer()->getPosition(), Vec2(50, 20));
    EXPECT_EQ(button_->getContentSize(), Size(100, 40));
}

} // namespace
} // namespace e2d::test
