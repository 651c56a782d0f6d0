/*
 * Draws a small picture with a different colour for each kind of slice through Scale9Sprite, then
 * probes pixels of the frame to see where each slice landed. SetUp writes the picture and panelAt
 * places it with its bottom-left corner at (100, 100), so subtracting 100 from a probe gives its
 * offset inside the panel. Probes count y upwards, while the picture is generated with y
 * downwards. Draw calls and log messages cover what pixels cannot show.
 */
#include "engine/scene/Scale9Sprite.h"

#include "engine/render/RenderTestKit.h"
#include "engine/scene/SpriteFrame.h"

namespace e2d::testing {
namespace {

const Color4B CORNER(255, 0, 0, 255), EDGE(0, 255, 0, 255), CENTRE(0, 0, 255, 255);
// The top-left corner alone is brighter so that a vertically mirrored slice shows.
const Color4B TOP_LEFT(255, 255, 255, 255);

class Scale9SpriteTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // 30 x 30 with 10-pixel borders.
        savePicture("panel.png", makePicture(30, 30, [](int x, int y) {
                        bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
                        // Has to come before the general corner test, which pixel (5, 5) would
                        // also satisfy.
                        if (x < 10 && y < 10) return TOP_LEFT;
                        if (edgeX && edgeY) return CORNER;
                        return (edgeX || edgeY) ? EDGE : CENTRE;
                    }));
    }
    // The insets give the middle region: 10 by 10 at (10, 10) leaves a 10-pixel border on each
    // side of the 30-pixel picture.
    Scale9Sprite* panelAt(const Size& size, const Rect& insets = Rect(10, 10, 10, 10)) {
        Scale9Sprite* panel = Scale9Sprite::create("panel.png", insets);
        panel->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        panel->setPosition(100, 100);
        panel->setPreferredSize(size);
        return panel;
    }
};

TEST_F(Scale9SpriteTest, CornersKeepTheirSizeWhileEdgesAndCentreStretch) {
    Scale9Sprite* panel = panelAt(Size(90, 60));
    EXPECT_EQ(panel->getOriginalSize(), Size(30, 30));
    Image frame = drawFrame(panel);
    // At 90 by 60 the centre spans x 110 to 180 and y 110 to 150. The probes at (111, 111) and
    // (178, 148) sit just inside it, and x = 191 is just past the right edge.
    struct Probe {
        float x, y;
        Color4B expected;
    } probes[] = {
        {105, 155, TOP_LEFT}, {185, 155, CORNER}, {105, 105, CORNER}, {185, 105, CORNER},
        {145, 105, EDGE},     {145, 155, EDGE},   {105, 130, EDGE},   {185, 130, EDGE},
        {145, 130, CENTRE},   {111, 111, CENTRE}, {178, 148, CENTRE}, {191, 130, Color4B::BLACK},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(near(at(frame, p.x, p.y), p.expected)) << p.x << "," << p.y;
}

TEST_F(Scale9SpriteTest, SmallerThanTheCornersShrinksThem) {
    // Two 10-pixel corners cannot fit into 10 pixels; shrunk equally, each gets 5, so 102 and 107
    // fall in opposite corners.
    Image frame = drawFrame(panelAt(Size(10, 10)));
    EXPECT_TRUE(near(at(frame, 102, 107), TOP_LEFT));
    EXPECT_TRUE(near(at(frame, 107, 102), CORNER));
    EXPECT_TRUE(near(at(frame, 111, 105), Color4B::BLACK));
}

TEST_F(Scale9SpriteTest, ZeroInsetsMeanThirds) {
    // A third of 30 is 10, so the slices match the default insets and the centre spans 110 to 150.
    Image frame = drawFrame(panelAt(Size(60, 60), Rect::ZERO));
    EXPECT_TRUE(near(at(frame, 105, 155), TOP_LEFT));
    EXPECT_TRUE(near(at(frame, 130, 130), CENTRE));
}

TEST_F(Scale9SpriteTest, ReplacingTheFrameKeepsTheSizeAndMissingPicturesDrawNothing) {
    Scale9Sprite* panel = panelAt(Size(90, 60));
    SpriteFrame* frame = SpriteFrame::create("panel.png", Rect(0, 0, 30, 30));
    ASSERT_TRUE(panel->setSpriteFrame(frame, Rect(5, 5, 20, 20)));
    EXPECT_EQ(panel->getContentSize(), Size(90, 60));
    EXPECT_EQ(panel->getCapInsets(), Rect(5, 5, 20, 20));

    // Created before the sprite so that it counts the message whether creation or drawing logs it;
    // exactly one is expected.
    LogCounter log;
    Scale9Sprite* missing = Scale9Sprite::createWithSpriteFrameName("popup_bg.png", Rect(11, 11, 334, 236));
    ASSERT_NE(missing, nullptr);
    missing->setContentSize(Size(400, 300));
    drawFrame(missing);
    EXPECT_EQ(renderer_->getDrawCalls(), 0u);
    EXPECT_EQ(log.count("popup_bg.png"), 1u);
}

TEST_F(Scale9SpriteTest, NineSlicesAreOneDrawCall) {
    drawFrame(panelAt(Size(200, 100)));
    EXPECT_EQ(renderer_->getDrawCalls(), 1u);
}

} // namespace
} // namespace e2d::testing
