// Layout: relative alignment with margins, linear stacking, the background
// and clipping.
#include "engine/ui/Layout.h"

#include "UiFixture.h"
#include "engine/ui/ImageView.h"

namespace e2d::test {
namespace {

using ui::ImageView;
using ui::Layout;
using ui::Margin;
using ui::RelativeLayoutParameter;
using ui::TextureResType;
using Align = RelativeLayoutParameter::RelativeAlign;

// Checks layout results as exact child positions and, for backgrounds and clipping, as drawn
// pixels. The fixture registers two solid pictures, and child() wraps the smaller one in a view
// that carries its alignment and margins. The alignment and stacking tests set type, size and
// parameters on a parent, trigger the layout directly or by advancing a frame, and then compare
// positions measured from the parent's bottom-left corner. The panel tests go through the scene
// instead, since drawing and touch need it.
class LayoutTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        solidFrame("child", 40, 20, Color4B(255, 0, 0, 255));
        solidFrame("bg", 50, 50, Color4B(0, 0, 255, 255));
    }

    // The view keeps adapting to its picture, so its size is 40 x 20 without being set. The
    // expected positions below rest on that.
    ImageView* child(Align align, const Margin& margin, const Vec2& anchor = Vec2::ANCHOR_MIDDLE) {
        ImageView* view = ImageView::create("child", TextureResType::PLIST);
        view->setAnchorPoint(anchor);
        auto* parameter = RelativeLayoutParameter::create();
        parameter->setAlign(align);
        parameter->setMargin(margin);
        view->setLayoutParameter(parameter);
        return view;
    }
};

// Parent 300 x 200; child 40 x 20 anchored in its middle unless said.
TEST_F(LayoutTest, RelativeAlignmentPlacesChildrenAgainstTheEdgesWithMargins) {
    struct Case {
        Align align;
        Margin margin;
        Vec2 anchor;
        Vec2 expected;
    };
    // Four different values make a mixed-up side show in the result. A centred axis ignores its
    // margins: the top centre case expects x 150, although left is 15 and right is 5.
    const Margin m(15, 10, 5, 20); // left, top, right, bottom
    // Top left with a middle anchor gives x = 15 + 40 / 2 = 35 and y = 200 - 10 - 20 / 2 = 180,
    // because y grows upwards while the top margin pushes down.
    const Case cases[] = {
        {Align::PARENT_TOP_LEFT, m, Vec2::ANCHOR_MIDDLE, {20 + 15, 200 - 10 - 10}},
        {Align::PARENT_TOP_CENTER_HORIZONTAL, m, Vec2::ANCHOR_MIDDLE, {150, 180}},
        {Align::PARENT_TOP_RIGHT, m, Vec2::ANCHOR_MIDDLE, {300 - 20 - 5, 180}},
        {Align::PARENT_LEFT_CENTER_VERTICAL, m, Vec2::ANCHOR_MIDDLE, {35, 100}},
        {Align::CENTER_IN_PARENT, m, Vec2::ANCHOR_MIDDLE, {150, 100}},
        {Align::PARENT_RIGHT_CENTER_VERTICAL, m, Vec2::ANCHOR_MIDDLE, {275, 100}},
        {Align::PARENT_LEFT_BOTTOM, m, Vec2::ANCHOR_MIDDLE, {35, 10 + 20}},
        {Align::PARENT_BOTTOM_CENTER_HORIZONTAL, m, Vec2::ANCHOR_MIDDLE, {150, 30}},
        {Align::PARENT_RIGHT_BOTTOM, m, Vec2::ANCHOR_MIDDLE, {275, 30}},
        // The anchor is honoured: a bottom-left anchor puts the corner there.
        {Align::PARENT_TOP_LEFT, m, Vec2::ANCHOR_BOTTOM_LEFT, {15, 200 - 10 - 20}},
        {Align::PARENT_RIGHT_BOTTOM, m, Vec2(1, 1), {300 - 5, 20 + 20}},
        // Negative margins stick out of the parent (a logo above a frame).
        {Align::PARENT_TOP_LEFT, Margin(15, -105, 0, 0), Vec2::ANCHOR_MIDDLE, {35, 200 + 105 - 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        Layout* parent = Layout::create();
        parent->setLayoutType(Layout::Type::RELATIVE);
        parent->setContentSize(Size(300, 200));
        ImageView* view = child(c.align, c.margin, c.anchor);
        parent->addChild(view);
        // This parent is not in the scene, so advancing frames would not reach it and the layout
        // has to be run by hand.
        parent->forceDoLayout();
        EXPECT_EQ(view->getPosition(), c.expected);
    }
}

// With zero margins the child's centre sits half its size from the corner: 300 - 20 = 280 and 10.
// After the resize x becomes 400 - 20 = 380, while y stays 10 because the child hangs on the
// bottom edge.
TEST_F(LayoutTest, RelativeLayoutRunsBeforeTheNextDrawAndFollowsResizes) {
    Layout* parent = Layout::create();
    parent->setLayoutType(Layout::Type::RELATIVE);
    parent->setContentSize(Size(300, 200));
    ImageView* view = child(Align::PARENT_RIGHT_BOTTOM, Margin());
    parent->addChild(view);
    scene_->addChild(parent);
    app_.advance(1);
    EXPECT_EQ(view->getPosition(), Vec2(280, 10));
    parent->setContentSize(Size(400, 100));
    app_.advance(1);
    EXPECT_EQ(view->getPosition(), Vec2(380, 10));
}

// Each child uses 6 + 20 + 2 = 28 points of height, as neighbouring margins add up instead of
// merging, so the centres fall at y 184, 156 and 128. Across, left gives 4 + 20 = 24, right gives
// 300 - 8 - 20 = 272, and the centred child ignores both side margins.
TEST_F(LayoutTest, VerticalLayoutStacksFromTheTopWithMargins) {
    Layout* parent = Layout::create();
    parent->setLayoutType(Layout::Type::VERTICAL);
    parent->setContentSize(Size(300, 200));
    using G = ui::LinearLayoutParameter::LinearGravity;
    const G gravities[] = {G::LEFT, G::CENTER_HORIZONTAL, G::RIGHT};
    ImageView* views[3];
    for (int i = 0; i < 3; ++i) {
        views[i] = ImageView::create("child", TextureResType::PLIST);
        auto* parameter = ui::LinearLayoutParameter::create();
        parameter->setGravity(gravities[i]);
        parameter->setMargin(Margin(4, 6, 8, 2));
        views[i]->setLayoutParameter(parameter);
        parent->addChild(views[i]);
    }
    parent->forceDoLayout();
    EXPECT_EQ(views[0]->getPosition(), Vec2(24, 200 - 6 - 10));
    EXPECT_EQ(views[1]->getPosition(), Vec2(150, 200 - 6 - 20 - 2 - 6 - 10));
    EXPECT_EQ(views[2]->getPosition(), Vec2(300 - 8 - 20, 200 - 2 * (6 + 20 + 2) - 6 - 10));
}

// The panel covers x 100..300 and y 100..200, so the first two samples lie 5 points inside
// opposite corners and the third 5 points outside the right edge.
TEST_F(LayoutTest, ColourAndNineSlicedPictureFillTheBackground) {
    Layout* panel = Layout::create();
    panel->setContentSize(Size(200, 100));
    panel->setPosition(100, 100);
    panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor(Color3B(0, 255, 0));
    scene_->addChild(panel);
    Image frame = drawFrame();
    EXPECT_EQ(pixelAt(frame, 105, 105), Color4B(0, 255, 0, 255));
    EXPECT_EQ(pixelAt(frame, 295, 195), Color4B(0, 255, 0, 255));
    EXPECT_EQ(pixelAt(frame, 305, 150), Color4B(0, 0, 0, 255));

    // The colour stays switched on, so blue in both corners shows that the 50 x 50 picture is
    // drawn over it and enlarged to the full 200 x 100.
    panel->setBackGroundImageScale9Enabled(true);
    panel->setBackGroundImage("bg", TextureResType::PLIST);
    frame = drawFrame();
    EXPECT_EQ(pixelAt(frame, 105, 105), Color4B(0, 0, 255, 255));
    EXPECT_EQ(pixelAt(frame, 295, 195), Color4B(0, 0, 255, 255));
}

TEST_F(LayoutTest, ClippingHidesAndUntouchesWhatLiesOutside) {
    Layout* panel = Layout::create();
    panel->setContentSize(Size(100, 100));
    panel->setPosition(100, 100);
    panel->setClippingEnabled(true);
    ImageView* view = ImageView::create("child", TextureResType::PLIST);
    view->setPosition(100, 50); // x 80..120 in the panel: half outside
    view->setTouchEnabled(true);
    int touches = 0;
    // Counts events of every type, so one tap that reaches the view adds two.
    view->addTouchEventListener([&](Ref*, ui::Widget::TouchEventType) { ++touches; });
    panel->addChild(view);
    scene_->addChild(panel);

    Image frame = drawFrame();
    EXPECT_EQ(pixelAt(frame, 190, 150), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixelAt(frame, 210, 150), Color4B(0, 0, 0, 255));

    // The point is within the view, which spans world x 180..220, but beyond the panel's edge at x
    // 200, so clipping must block the touch as well as the drawing.
    app_.tap({210, 150});
    EXPECT_EQ(touches, 0);
    app_.tap({190, 150});
    EXPECT_EQ(touches, 2); // began and ended

    // Red at the point that was black before proves that the view was there all along and clipping
    // alone hid it.
    panel->setClippingEnabled(false);
    frame = drawFrame();
    EXPECT_EQ(pixelAt(frame, 210, 150), Color4B(255, 0, 0, 255));
}

} // namespace
} // namespace e2d::test
