#include "engine/base/Letterbox.h"

#include <gtest/gtest.h>

using namespace e2d;

namespace {

struct FitCase {
    const char* name;
    Size surface;
    float scale;
    Vec2 offset;
};

} // namespace

// The 480 x 800 design area on the surfaces the game meets: its own size, a
// phone of the same shape, wide windows, a tall one, and full-screen desktops.
TEST(Letterbox, OneScaleCentredBetweenBars) {
    const FitCase cases[] = {
        {"design size", {480, 800}, 1, {0, 0}}, {"twice", {960, 1600}, 2, {0, 0}},
        {"wide", {1280, 720}, 0.9f, {424, 0}},  {"full HD", {1920, 1080}, 1.35f, {636, 0}},
        {"tall", {480, 1000}, 1, {0, 100}},     {"small", {240, 200}, 0.25f, {60, 0}},
        {"no surface", {0, 0}, 1, {0, 0}},      {"negative", {-5, 800}, 1, {0, 0}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Letterbox box = Letterbox::fit(Size(480, 800), c.surface);
        EXPECT_FLOAT_EQ(box.scale, c.scale);
        EXPECT_NEAR(box.offset.x, c.offset.x, 1e-3f);
        EXPECT_NEAR(box.offset.y, c.offset.y, 1e-3f);
        // The corners land on the viewport's corners, and come back.
        const Rect area = box.viewport();
        EXPECT_TRUE(box.toPixels(Vec2(0, 800)).fuzzyEquals(area.origin, 1e-3f));
        EXPECT_TRUE(box.toPixels(Vec2(480, 0)).fuzzyEquals(Vec2(area.getMaxX(), area.getMaxY()), 1e-3f));
        const Vec2 point(123, 456);
        EXPECT_TRUE(box.toPoints(box.toPixels(point)).fuzzyEquals(point, 1e-3f));
    }
}

TEST(Letterbox, BarsAreNotTheDesignArea) {
    const Letterbox box = Letterbox::fit(Size(480, 800), Size(1280, 720));
    EXPECT_TRUE(box.covers(Vec2(640, 360)));
    EXPECT_TRUE(box.covers(Vec2(424, 0)));
    EXPECT_FALSE(box.covers(Vec2(423, 360)));
    EXPECT_TRUE(box.covers(Vec2(856, 360))) << "the edges belong to the design area";
    EXPECT_FALSE(box.covers(Vec2(857, 360)));
    EXPECT_TRUE(box.covers(Vec2(640, 720)));
    EXPECT_FALSE(box.covers(Vec2(640, 721)));
    EXPECT_LT(box.toPoints(Vec2(10, 360)).x, 0);
}

TEST(Letterbox, ABadDesignSizeIsTheIdentity) {
    const Letterbox box = Letterbox::fit(Size(0, 800), Size(1280, 720));
    EXPECT_FLOAT_EQ(box.scale, 1);
    EXPECT_EQ(box.offset, Vec2::ZERO);
}
