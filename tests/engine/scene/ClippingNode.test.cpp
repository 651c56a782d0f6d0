/*
 * Draws clipping nodes and probes single pixels of the finished frame to see which parts of the
 * children survive. Most scenes put a red layer over the whole 480 x 800 design area through
 * clipOverRed, so red means shown and black means cut away. The stencil is either a shape from
 * square or a sprite, whose alpha is weighed against a threshold. Probes count y upward from the
 * bottom, while the mask picture's rows count downward from the top.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/render/RenderTestKit.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

namespace e2d::testing {
namespace {

const Color4B RED(255, 0, 0, 255);

class ClippingNodeTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // 40 x 40 mask: left half opaque, right half fully transparent, and a
        // faint (alpha 100) band along the top rows of the left half.
        savePicture("mask.png", makePicture(40, 40, [](int x, int y) {
                        if (x >= 20) return Color4B(0, 0, 0, 0);
                        return y < 10 ? Color4B(255, 255, 255, 100) : Color4B(255, 255, 255, 255);
                    }));
    }

    // A clipping node at `position` over a full-screen red layer.
    ClippingNode* clipOverRed(Node* stencil, const Vec2& position = Vec2::ZERO) {
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setPosition(position);
        LayerColor* red = LayerColor::create(RED, 480, 800);
        // Cancels the node's own offset, so the red fills the screen wherever the clip stands: for
        // a clip at (300, 500) the layer sits at (-300, -500). A black pixel can then only come
        // from clipping.
        red->setPosition(-position.x, -position.y);
        clip->addChild(red);
        return clip;
    }

    static DrawNode* square(float x0, float y0, float x1, float y1) {
        DrawNode* node = DrawNode::create();
        // The faint alpha of 0.2 must not matter: the tests expect full red inside, so a shape
        // cuts by its geometry and its own colour never reaches the frame.
        node->drawSolidRect(Vec2(x0, y0), Vec2(x1, y1), Color4F(1, 1, 1, 0.2f));
        return node;
    }
};

TEST_F(ClippingNodeTest, ShapeStencilKeepsTheInsideOrWithInvertedTheOutside) {
    struct Case {
        bool inverted;
        Color4B inside, outside;
    } cases[] = {{false, RED, Color4B::BLACK}, {true, Color4B::BLACK, RED}};
    for (const Case& c : cases) {
        ClippingNode* clip = clipOverRed(square(100, 100, 200, 150));
        clip->setInverted(c.inverted);
        Image frame = drawFrame(clip);
        EXPECT_TRUE(near(at(frame, 150, 125), c.inside)) << c.inverted;
        // The corner probes stay one or two units inside the edges at 100, 150 and 200, and the
        // outer ones two units beyond them, so rounding at an edge cannot decide the result.
        EXPECT_TRUE(near(at(frame, 101, 101), c.inside)) << c.inverted;
        EXPECT_TRUE(near(at(frame, 198, 148), c.inside)) << c.inverted;
        EXPECT_TRUE(near(at(frame, 98, 125), c.outside)) << c.inverted;
        EXPECT_TRUE(near(at(frame, 150, 152), c.outside)) << c.inverted;
        EXPECT_TRUE(near(at(frame, 400, 700), c.outside)) << c.inverted;
    }
}

TEST_F(ClippingNodeTest, StencilAndChildrenFollowTheNodesTransform) {
    ClippingNode* clip = clipOverRed(square(0, 0, 20, 20), Vec2(300, 500));
    Image frame = drawFrame(clip);
    // The 20 x 20 square lands on x 300..320, y 500..520. A stencil drawn without the node's
    // transform would leave (10, 10) red instead.
    EXPECT_TRUE(near(at(frame, 310, 510), RED));
    EXPECT_TRUE(near(at(frame, 10, 10), Color4B::BLACK));
}

TEST_F(ClippingNodeTest, PictureStencilClipsByItsAlpha) {
    // The mask centred at (240, 400) covers x 220..259 and y 380..419: opaque
    // left of x 240, transparent right of it, faint (alpha 100) above y 410.
    struct Case {
        const char* name;
        // The faint band has alpha 100, about 0.39 of 255, so it passes a threshold of 0 and fails
        // one of 0.5. At 1 the alpha is not looked at, and even the transparent half counts as
        // stencil.
        float threshold;
        bool inverted;
        Color4B opaque, faint, transparent, outside;
    } cases[] = {
        {"any visible pixel", 0, false, RED, RED, Color4B::BLACK, Color4B::BLACK},
        {"above one half", 0.5f, false, RED, Color4B::BLACK, Color4B::BLACK, Color4B::BLACK},
        {"geometry (threshold 1)", 1, false, RED, RED, RED, Color4B::BLACK},
        {"inverted, like the avatar mask", 0, true, Color4B::BLACK, Color4B::BLACK, RED, RED},
    };
    for (const Case& c : cases) {
        Sprite* mask = Sprite::create("mask.png");
        mask->setPosition(240, 400);
        ClippingNode* clip = clipOverRed(mask);
        clip->setAlphaThreshold(c.threshold);
        clip->setInverted(c.inverted);
        Image frame = drawFrame(clip);
        EXPECT_TRUE(near(at(frame, 230, 395), c.opaque)) << c.name;
        EXPECT_TRUE(near(at(frame, 230, 415), c.faint)) << c.name;
        EXPECT_TRUE(near(at(frame, 250, 395), c.transparent)) << c.name;
        EXPECT_TRUE(near(at(frame, 100, 100), c.outside)) << c.name;
    }
}

TEST_F(ClippingNodeTest, ClippedContentKeepsItsOwnTransparency) {
    ClippingNode* clip = ClippingNode::create(square(0, 0, 100, 100));
    clip->addChild(LayerColor::create(Color4B(255, 0, 0, 128), 480, 800));
    Image frame = drawFrame(clip, Color4B(0, 0, 255, 255));
    // Red at alpha 128 over blue gives 255 x 128/255 = 128 red and leaves 255 x 127/255 = 127
    // blue. The stencil decides where the layer shows, not how strongly.
    EXPECT_TRUE(near(at(frame, 50, 50), Color4B(128, 0, 127, 255), 3));
    EXPECT_TRUE(near(at(frame, 150, 150), Color4B(0, 0, 255, 255)));
}

TEST_F(ClippingNodeTest, WithoutAStencilOnlyInvertedShowsTheChildren) {
    ClippingNode* clip = clipOverRed(nullptr);
    // Without a stencil nothing passes, so the children vanish, and inverting that shows them
    // everywhere.
    EXPECT_TRUE(near(at(drawFrame(clip), 240, 400), Color4B::BLACK));
    clip->setInverted(true);
    EXPECT_TRUE(near(at(drawFrame(clip), 240, 400), RED));
    DrawNode* stencil = square(0, 0, 10, 10);
    clip->setStencil(stencil);
    EXPECT_EQ(clip->getStencil(), stencil);
    stencil->setVisible(false);
    // A hidden stencil counts as none. The point (5, 5) lies inside the 10 x 10 square, so with
    // the clip still inverted it would be black if the square were used.
    EXPECT_TRUE(near(at(drawFrame(clip), 5, 5), RED));
}

TEST_F(ClippingNodeTest, AStencilThatPassesNothingHidesEverythingUnlessInverted) {
    savePicture("clear.png", solidPicture(40, 40, Color4B(255, 255, 255, 0)));
    Sprite* stencil = Sprite::create("clear.png");
    stencil->setPosition(240, 400);
    ClippingNode* clip = clipOverRed(stencil);
    // Makes the picture's alpha count: 0 is not above 0, so no pixel passes. With a threshold of 1
    // the picture's whole rectangle would pass.
    clip->setAlphaThreshold(0);
    EXPECT_TRUE(near(at(drawFrame(clip), 240, 400), Color4B::BLACK));
    clip->setInverted(true);
    EXPECT_TRUE(near(at(drawFrame(clip), 240, 400), RED));
    EXPECT_TRUE(near(at(drawFrame(clip), 5, 795), RED));
}

TEST_F(ClippingNodeTest, NestedClipsIntersect) {
    ClippingNode* outer = ClippingNode::create(square(0, 0, 200, 200));
    ClippingNode* inner = clipOverRed(square(100, 100, 300, 300));
    outer->addChild(inner);
    Image frame = drawFrame(outer);
    // The squares 0..200 and 100..300 share only 100..200. The probe at 50 lies in the outer one
    // alone and the probe at 250 in the inner one alone, so neither clip may replace the other.
    EXPECT_TRUE(near(at(frame, 150, 150), RED));
    EXPECT_TRUE(near(at(frame, 50, 50), Color4B::BLACK));
    EXPECT_TRUE(near(at(frame, 250, 250), Color4B::BLACK));
}

// The stencil is not a child, but it runs actions and schedules like one: a
// clean-up of the clipping node must end them, or the action manager keeps
// the stencil (and its clip's picture) alive for ever.
TEST_F(ClippingNodeTest, CleaningUpTheClipEndsTheStencilsActionsAndSchedules) {
    DrawNode* stencil = square(0, 0, 10, 10);
    ClippingNode* clip = ClippingNode::create(stencil);
    Node* root = Node::create();
    root->addChild(clip);
    // Entered by hand because no running scene holds this tree; the matching onExit closes the
    // test.
    root->onEnter();
    stencil->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    stencil->schedule([](float) {}, 0.5f, "pulse");
    ASSERT_EQ(stencil->getNumberOfRunningActions(), 1u);

    clip->removeFromParentAndCleanup(true);
    EXPECT_EQ(stencil->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(stencil->isScheduled("pulse"));
    root->onExit();
}

} // namespace
} // namespace e2d::testing
