/*
 * Draws shapes and coloured layers into a frame, then probes pixels and counts the renderer's draw
 * calls. A DrawNode keeps the shapes it is given until clear(), so one visit sends them together.
 * Both suites use the plain RenderTest fixture under their own names.
 */
#include "engine/scene/DrawNode.h"

#include "engine/render/RenderTestKit.h"
#include "engine/scene/LayerColor.h"

namespace e2d::testing {
namespace {

using DrawNodeTest = RenderTest;

const Color4F WHITE_F(1, 1, 1, 1);

TEST_F(DrawNodeTest, ShapesCoverWhatTheySay) {
    DrawNode* node = DrawNode::create();
    node->drawSolidRect(Vec2(10, 10), Vec2(50, 30), Color4F(1, 0, 0, 1));
    // A width of 6 spreads 3 to each side of y 100, covering 97..103: the probes at 98 and 102 are
    // green, the one at 105 is black.
    node->drawLine(Vec2(100, 100), Vec2(200, 100), Color4F(0, 1, 0, 1), 6);
    node->drawDot(Vec2(300, 300), 10, Color4F(0, 0, 1, 1));
    // Only the border is drawn, so the probe in the middle at (70, 450) stays black.
    node->drawRect(Vec2(20, 400), Vec2(120, 500), WHITE_F, 2);
    // At y 690 the triangle spans only x 345..355, so the probe at (310, 690) is inside its
    // bounding box but outside the shape.
    const Vec2 triangle[] = {Vec2(300, 600), Vec2(400, 600), Vec2(350, 700)};
    node->drawPolygon(triangle, 3, Color4F(1, 1, 0, 1), 0, WHITE_F);
    Image frame = drawFrame(node);
    struct Probe {
        float x, y;
        Color4B expected;
    } probes[] = {
        {30, 20, Color4B(255, 0, 0, 255)},   {55, 20, Color4B::BLACK},
        {150, 102, Color4B(0, 255, 0, 255)}, {150, 98, Color4B(0, 255, 0, 255)},
        {150, 105, Color4B::BLACK},          {300, 300, Color4B(0, 0, 255, 255)},
        {307, 300, Color4B(0, 0, 255, 255)}, {312, 300, Color4B::BLACK},
        {20, 450, Color4B::WHITE},           {70, 400, Color4B::WHITE},
        {70, 450, Color4B::BLACK},           {350, 620, Color4B(255, 255, 0, 255)},
        {310, 690, Color4B::BLACK},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(near(at(frame, p.x, p.y), p.expected)) << p.x << "," << p.y;
    // The five shapes must go out as one batch.
    EXPECT_EQ(renderer_->getDrawCalls(), 1u);
}

TEST_F(DrawNodeTest, OpacityAndTransformApplyAndClearEmpties) {
    DrawNode* node = DrawNode::create();
    node->drawSolidRect(Vec2(0, 0), Vec2(10, 10), Color4F(1, 0, 0, 1));
    node->setPosition(200, 200);
    node->setOpacity(128);
    Image frame = drawFrame(node);
    EXPECT_TRUE(near(at(frame, 205, 205), Color4B(128, 0, 0, 255)));
    EXPECT_TRUE(near(at(frame, 5, 5), Color4B::BLACK));
    node->clear();
    EXPECT_TRUE(node->isEmpty());
    drawFrame(node);
    // An empty node must not cost a draw call.
    EXPECT_EQ(renderer_->getDrawCalls(), 0u);
}

TEST_F(DrawNodeTest, DegenerateShapesAreIgnored) {
    DrawNode* node = DrawNode::create();
    // A line without length, a dot without radius and a polygon of fewer than three points cover
    // no area, so they must add nothing to the node.
    node->drawLine(Vec2(5, 5), Vec2(5, 5), WHITE_F, 3);
    node->drawDot(Vec2(5, 5), 0, WHITE_F);
    node->drawSolidPoly(nullptr, 0, WHITE_F);
    const Vec2 two[] = {Vec2(0, 0), Vec2(1, 1)};
    node->drawSolidPoly(two, 2, WHITE_F);
    EXPECT_TRUE(node->isEmpty());
}

using LayerColorTest = RenderTest;

TEST_F(LayerColorTest, FillsItsContentSizeWithItsColourAndOpacity) {
    LayerColor* full = LayerColor::create(Color4B(0, 0, 255, 255));
    // Without a size the layer takes the whole design area.
    EXPECT_EQ(full->getContentSize(), Size(480, 800));
    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 100), 200, 100);
    dim->setPosition(50, 50);
    full->addChild(dim);
    Image frame = drawFrame(full);
    EXPECT_TRUE(near(at(frame, 10, 790), Color4B(0, 0, 255, 255)));
    // Black at alpha 100 leaves 255 x 155/255 = 155 of the blue below. The layer's position is its
    // bottom-left corner, so it covers x 50..250 and the probe at 260 is untouched.
    EXPECT_TRUE(near(at(frame, 100, 100), Color4B(0, 0, 155, 255), 2));
    EXPECT_TRUE(near(at(frame, 260, 100), Color4B(0, 0, 255, 255)));
    dim->changeWidthAndHeight(10, 10);
    EXPECT_EQ(dim->getContentSize(), Size(10, 10));
}

} // namespace
} // namespace e2d::testing
