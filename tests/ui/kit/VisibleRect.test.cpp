// The visible rectangle's named points over the 480 x 800 design area.
#include "ui/kit/VisibleRect.h"

#include <gtest/gtest.h>

#include "support/HeadlessApp.h"

namespace kt_game_skyrift {
namespace {

// The origin is the bottom left corner and y grows upwards, so the top points have y = 800 and the
// bottom ones y = 0. Middles are halves of the area: 240 and 400.
TEST(VisibleRectTest, NamedPointsOfTheDesignArea) {
    e2d::test::HeadlessApp app("");
    EXPECT_EQ(VisibleRect::getVisibleRect(), e2d::Rect(0, 0, 480, 800));
    const struct {
        const char* name;
        // A plain function pointer, which works because the named points are static functions;
        // each row can then be called alike.
        e2d::Vec2 (*point)();
        e2d::Vec2 expected;
    } cases[] = {
        {"left", VisibleRect::left, {0, 400}},
        {"right", VisibleRect::right, {480, 400}},
        {"top", VisibleRect::top, {240, 800}},
        {"bottom", VisibleRect::bottom, {240, 0}},
        {"center", VisibleRect::center, {240, 400}},
        {"leftTop", VisibleRect::leftTop, {0, 800}},
        {"rightTop", VisibleRect::rightTop, {480, 800}},
        {"leftBottom", VisibleRect::leftBottom, {0, 0}},
        {"rightBottom", VisibleRect::rightBottom, {480, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.point(), c.expected) << c.name;
}

} // namespace
} // namespace kt_game_skyrift
