#include <gtest/gtest.h>

#include "engine/app/View.h"

using namespace e2d;

namespace {

struct MappingCase {
    Size frame;
    Vec2 pixel;
    Vec2 design;
};

class ViewMapping : public ::testing::TestWithParam<MappingCase> {};

} // namespace

// The design area keeps its shape: one scale, centred between bars; window
// y runs down, design y up.
TEST_P(ViewMapping, WindowPixelsToDesignPointsAndBack) {
    const MappingCase& c = GetParam();
    View* view = View::createWithFrameSize("test", c.frame);
    view->setDesignResolutionSize(480, 800, ResolutionPolicy::EXACT_FIT);
    const Vec2 design = view->convertWindowToDesign(c.pixel);
    EXPECT_NEAR(design.x, c.design.x, 1e-3f);
    EXPECT_NEAR(design.y, c.design.y, 1e-3f);
    const Vec2 back = view->convertDesignToWindow(design);
    EXPECT_NEAR(back.x, c.pixel.x, 1e-3f);
    EXPECT_NEAR(back.y, c.pixel.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewMapping,
                         ::testing::Values(MappingCase{{480, 800}, {0, 0}, {0, 800}},
                                           MappingCase{{480, 800}, {480, 800}, {480, 0}},
                                           MappingCase{{480, 800}, {100, 200}, {100, 600}},
                                           MappingCase{{240, 400}, {120, 100}, {240, 600}},
                                           // wider than the design: bars left and right
                                           MappingCase{{960, 800}, {720, 400}, {480, 400}},
                                           MappingCase{{960, 800}, {240, 0}, {0, 800}},
                                           // a pixel on a bar lies outside the design area
                                           MappingCase{{960, 800}, {100, 400}, {-140, 400}},
                                           // taller: bars above and below
                                           MappingCase{{480, 1000}, {0, 100}, {0, 800}},
                                           MappingCase{{1280, 720}, {640, 360}, {240, 400}},
                                           MappingCase{{600, 1000}, {150, 250}, {120, 600}}));

TEST(View, DesignAreaIsWhollyVisibleAndBadSizesAreIgnored) {
    View* view = View::create("test");
    EXPECT_EQ(view->getTitle(), "test");
    EXPECT_EQ(view->getFrameSize(), Size(480, 800));
    view->setDesignResolutionSize(0, 800, ResolutionPolicy::EXACT_FIT);
    view->setFrameSize(Size(-1, 10));
    EXPECT_EQ(view->getDesignResolutionSize(), Size(480, 800));
    EXPECT_EQ(view->getFrameSize(), Size(480, 800));
    EXPECT_EQ(view->getVisibleSize(), Size(480, 800));
    EXPECT_EQ(view->getVisibleOrigin(), Vec2::ZERO);
    view->setFrameSize(Size(960, 1600));
    EXPECT_FLOAT_EQ(view->getScaleX(), 2);
    EXPECT_FLOAT_EQ(view->getScaleY(), 2);
    view->setFrameSize(Size(1920, 1080)); // a full-screen desktop: the height decides
    EXPECT_FLOAT_EQ(view->getScaleX(), 1.35f);
    EXPECT_FLOAT_EQ(view->getScaleY(), 1.35f);
}
