/*
 * Checks how sprites choose their size, texture region and vertices, then draws them and compares
 * sampled pixels and draw-call counts. The fixture loads sheet.plist and writes halves.png before
 * a test runs, so sprites can be built by frame name or by file. Those to be drawn go under root_
 * through place(), and drawFrame(root_) then yields an Image to sample. Sample points use scene
 * coordinates with y growing upward, whereas texture rects and the picture-making lambdas count
 * rows from the top.
 */
#include "engine/scene/Sprite.h"

#include "engine/scene/SheetFixture.h"
#include "engine/scene/SpriteFrame.h"

namespace e2d::testing {
namespace {

class SpriteTest : public SheetTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, since nothing in this class writes the sheet.plist
        // loaded on the next line.
        SheetTest::SetUp();
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheet.plist"));
        // 20 x 10: top rows red, bottom rows blue; left half brighter.
        savePicture("halves.png", makePicture(20, 10, [](int x, int y) {
                        // Brightness tells left from right and hue tells top from bottom, so one
                        // sampled pixel identifies its quadrant. For example, x = 15, y = 7 gives
                        // (0, 0, 128), the lower right.
                        uint8_t v = x < 10 ? 255 : 128;
                        return y < 5 ? Color4B(v, 0, 0, 255) : Color4B(0, 0, v, 255);
                    }));
        root_ = Node::create();
        // This reference belongs to the fixture and keeps the root alive for the whole test;
        // TearDown gives it back before the base fixture is torn down.
        root_->retain();
    }
    void TearDown() override {
        root_->release();
        SheetTest::TearDown();
    }
    // Positions the sprite's anchor, which is the middle by default, and hands the same pointer
    // back so creation and placement fit in one expression. A 20 x 10 sprite placed at (240, 400)
    // covers x 230..250 and y 395..405.
    Sprite* place(Sprite* sprite, float x, float y) {
        sprite->setPosition(x, y);
        root_->addChild(sprite);
        return sprite;
    }

    Node* root_ = nullptr;
};

// Content size and texture rect are separate values. They agree for whole pictures, sub-rects and
// untrimmed frames, but a trimmed frame reports its original 20 x 20 as content while its rect
// stays at the stored 10 x 10. A rotated frame reports its upright 8 x 16 in both.
TEST_F(SpriteTest, TakesItsSizeFromTheFrameOrPicture) {
    struct Case {
        const char* name;
        Sprite* sprite;
        Size content;
        Rect rect;
    } cases[] = {
        {"file", Sprite::create("halves.png"), Size(20, 10), Rect(0, 0, 20, 10)},
        {"file with rect", Sprite::create("halves.png", Rect(10, 0, 10, 5)), Size(10, 5), Rect(10, 0, 10, 5)},
        {"frame", Sprite::createWithSpriteFrameName("green.png"), Size(16, 16), Rect(16, 0, 16, 16)},
        {"rotated frame", Sprite::createWithSpriteFrameName("rotated.png"), Size(8, 16), Rect(32, 0, 8, 16)},
        {"trimmed frame", Sprite::createWithSpriteFrameName("trimmed.png"), Size(20, 20),
         Rect(48, 0, 10, 10)},
        {"empty", Sprite::create(), Size(0, 0), Rect(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.sprite, nullptr) << c.name;
        EXPECT_EQ(c.sprite->getContentSize(), c.content) << c.name;
        EXPECT_EQ(c.sprite->getTextureRect(), c.rect) << c.name;
        EXPECT_EQ(c.sprite->getAnchorPoint(), Vec2::ANCHOR_MIDDLE) << c.name;
    }
}

// The create functions still return a usable sprite when the picture is missing, so callers need
// no null check, while the init functions report the same failure by returning false.
TEST_F(SpriteTest, MissingPicturesGiveEmptySpritesThatDrawNothing) {
    LogCounter log;
    Sprite* fromFile = place(Sprite::create("nope.png"), 100, 100);
    Sprite* fromFrame = place(Sprite::createWithSpriteFrameName("nope.png"), 100, 100);
    for (Sprite* sprite : {fromFile, fromFrame}) {
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getTexture(), nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
    }
    drawFrame(root_);
    EXPECT_EQ(renderer_->getDrawCalls(), 0u);
    // One message per failed create. The count is read before the init calls below, which ask for
    // the same name again.
    EXPECT_EQ(log.count("\"nope.png\""), 2u);

    Sprite* raw = Sprite::create();
    EXPECT_FALSE(raw->initWithSpriteFrameName("nope.png"));
    EXPECT_FALSE(raw->initWithFile("nope.png"));
}

TEST_F(SpriteTest, DrawsUprightWithYUp) {
    place(Sprite::create("halves.png"), 240, 400);
    place(Sprite::createWithSpriteFrameName("rotated.png"), 100, 100);
    // The halves sprite spans y 395..405, so 402 falls in the red upper rows and 397 in the blue
    // lower ones. The point at y = 412 lies above the picture and must stay background.
    Image frame = drawFrame(root_);
    EXPECT_TRUE(near(at(frame, 235, 402), Color4B(255, 0, 0, 255))); // picture's top row above the centre
    EXPECT_TRUE(near(at(frame, 235, 397), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(near(at(frame, 245, 402), Color4B(128, 0, 0, 255))); // its right half to the right
    EXPECT_TRUE(near(at(frame, 240, 412), Color4B::BLACK));
    EXPECT_TRUE(near(at(frame, 100, 105), SHEET_YELLOW)); // rotated frame shown unrotated
    EXPECT_TRUE(near(at(frame, 100, 95), SHEET_BLUE));
    // The upright frame covers x 96..104. Drawn as it is stored, 16 wide, it would reach x = 108
    // and colour this point.
    EXPECT_TRUE(near(at(frame, 106, 100), Color4B::BLACK)); // only 8 wide
}

TEST_F(SpriteTest, FlipsMirrorThePicture) {
    struct Case {
        bool flipX, flipY;
        Color4B topLeft, bottomRight;
    } cases[] = {
        {false, false, Color4B(255, 0, 0, 255), Color4B(0, 0, 128, 255)},
        {true, false, Color4B(128, 0, 0, 255), Color4B(0, 0, 255, 255)},
        {false, true, Color4B(0, 0, 255, 255), Color4B(128, 0, 0, 255)},
        {true, true, Color4B(0, 0, 128, 255), Color4B(255, 0, 0, 255)},
    };
    // One sprite serves all four cases, so both flags are set on each pass and nothing carries
    // over from the previous case.
    Sprite* sprite = place(Sprite::create("halves.png"), 240, 400);
    for (const Case& c : cases) {
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        Image frame = drawFrame(root_);
        // The two samples are 8 units either side of the centre and in opposite rows, so a flip on
        // one axis changes both of them in a way the other axis cannot imitate.
        EXPECT_TRUE(near(at(frame, 232, 403), c.topLeft)) << c.flipX << c.flipY;
        EXPECT_TRUE(near(at(frame, 248, 396), c.bottomRight)) << c.flipX << c.flipY;
    }
}

// The offset is measured from the centre of the original size, so flipping an axis negates its
// part. Flipped in x it is 5 - 2 = 3, and flipped in y it is 5 + 1 = 6.
TEST_F(SpriteTest, TrimmedFramesSitAtTheirOffsetAndFlipWithIt) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    // Centred in 20 x 20 is (5, 5); the offset (2, -1) moves it.
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(7, 4));
    sprite->setFlippedX(true);
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(3, 4));
    sprite->setFlippedY(true);
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(3, 6));
    // The quad's top-right corner is the flipped offset plus the stored size: 3 + 10 = 13 and 6 +
    // 10 = 16.
    EXPECT_EQ(sprite->getLocalQuad().tr.position, Vec2(13, 16));
}

TEST_F(SpriteTest, ColourOpacityAndRotationReachThePixels) {
    Sprite* tinted = place(Sprite::createWithSpriteFrameName("red.png"), 50, 50);
    // The tint multiplies channel by channel, so a red of 255 becomes 128 while green and blue
    // stay at 0.
    tinted->setColor(Color3B(128, 255, 255));
    Sprite* faded = place(Sprite::createWithSpriteFrameName("green.png"), 100, 50);
    // Half opacity over the black background leaves half the green, about 128.
    faded->setOpacity(128);
    Sprite* turned = place(Sprite::create("halves.png"), 240, 400);
    turned->setRotation(90); // clockwise: the picture's left half ends up on top
    Sprite* hidden = place(Sprite::createWithSpriteFrameName("red.png"), 150, 50);
    hidden->setVisible(false);
    // After the quarter turn the 20 x 10 picture covers x 235..245 and y 390..410. Its blue bottom
    // rows face left and its bright half faces up, hence blue at (237, 405) and dark red at (243,
    // 395).
    Image frame = drawFrame(root_);
    EXPECT_TRUE(near(at(frame, 50, 50), Color4B(128, 0, 0, 255)));
    EXPECT_TRUE(near(at(frame, 100, 50), Color4B(0, 128, 0, 255)));
    EXPECT_TRUE(near(at(frame, 237, 405), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(near(at(frame, 243, 405), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(near(at(frame, 237, 395), Color4B(0, 0, 128, 255)));
    EXPECT_TRUE(near(at(frame, 243, 395), Color4B(128, 0, 0, 255)));
    EXPECT_TRUE(near(at(frame, 150, 50), Color4B::BLACK));
}

// Four distinct corner colours tell a turn from a mirror image, which two halves could not do in
// every case. At 90 degrees the bottom-left colour moves to the top left. The -90 row repeats the
// 270 row to show that negative angles turn the other way.
TEST_F(SpriteTest, QuarterTurnsMoveEachCornerClockwise) {
    const Color4B TL(255, 0, 0, 255), TR(0, 255, 0, 255), BL(0, 0, 255, 255), BR(255, 255, 255, 255);
    savePicture("quadrants.png", makePicture(20, 20, [&](int x, int y) {
                    return y < 10 ? (x < 10 ? TL : TR) : (x < 10 ? BL : BR);
                }));
    struct Case {
        float degrees;
        Color4B topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {0, TL, TR, BL, BR},   {90, BL, TL, BR, TR},  {180, BR, BL, TR, TL},
        {270, TR, BR, TL, BL}, {-90, TR, BR, TL, BL},
    };
    Sprite* sprite = place(Sprite::create("quadrants.png"), 240, 400);
    for (const Case& c : cases) {
        sprite->setRotation(c.degrees);
        Image frame = drawFrame(root_);
        EXPECT_TRUE(near(at(frame, 235, 405), c.topLeft)) << c.degrees;
        EXPECT_TRUE(near(at(frame, 245, 405), c.topRight)) << c.degrees;
        EXPECT_TRUE(near(at(frame, 235, 395), c.bottomLeft)) << c.degrees;
        EXPECT_TRUE(near(at(frame, 245, 395), c.bottomRight)) << c.degrees;
    }
    // An eighth turn puts the corners on the axes: the reach grows to the half diagonal.
    sprite->setRotation(45);
    Image frame = drawFrame(root_);
    // The half diagonal is 10 * 1.414, about 14.1, so points 12 units out on an axis are now
    // covered, though they were outside the unturned square. Either neighbouring colour is
    // accepted there, with a wider tolerance.
    EXPECT_TRUE(near(at(frame, 240, 412), TL, 40) || near(at(frame, 240, 412), TR, 40));
    EXPECT_TRUE(near(at(frame, 252, 400), TR, 40) || near(at(frame, 252, 400), BR, 40));
    // At (11, 11) from the centre the distances add up to 22, well past the 14.1 that bounds the
    // diamond.
    EXPECT_TRUE(near(at(frame, 251, 411), Color4B::BLACK));
}

// The green sprite is added second at the same position, so it draws over the red one. With
// additive blending the channels sum to yellow; ordinary blending would leave plain green.
TEST_F(SpriteTest, AdditiveSpritesAddLight) {
    Sprite* base = place(Sprite::createWithSpriteFrameName("red.png"), 50, 50);
    Sprite* glow = place(Sprite::createWithSpriteFrameName("green.png"), 50, 50);
    glow->setAdditive(true);
    EXPECT_EQ(glow->getBlendFunc(), BlendFunc::ADDITIVE);
    (void)base;
    Image frame = drawFrame(root_);
    EXPECT_TRUE(near(at(frame, 50, 50), SHEET_YELLOW));
}

TEST_F(SpriteTest, SpritesOfOneSheetBatchIntoOneDrawCall) {
    const char* names[] = {"red.png", "green.png", "rotated.png", "trimmed.png"};
    // Cycling through the four names mixes plain, rotated and trimmed frames, so none of these
    // kinds may break the batch as long as the texture stays the same.
    for (int i = 0; i < 200; ++i)
        place(Sprite::createWithSpriteFrameName(names[i % 4]), 20 + i * 2, 300);
    drawFrame(root_);
    EXPECT_EQ(renderer_->getDrawCalls(), 1u);

    root_->removeAllChildren();
    // Neighbouring sprites alternate between two textures, so each one forces a new draw call. The
    // expected 20 also shows that the counter starts afresh with each frame instead of adding to
    // the earlier 1.
    for (int i = 0; i < 20; ++i) {
        place(i % 2 ? Sprite::create("halves.png") : Sprite::createWithSpriteFrameName("red.png"),
              20 + i * 10, 300);
    }
    drawFrame(root_);
    EXPECT_EQ(renderer_->getDrawCalls(), 20u);
}

// A new frame, texture or rect also updates the content size, and a failed lookup leaves the
// current frame's size in place.
TEST_F(SpriteTest, SwitchingFramesAndTextures) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("red.png");
    SpriteFrame* green = SpriteFrameCache::getInstance().getSpriteFrameByName("green.png");
    sprite->setSpriteFrame(green);
    EXPECT_TRUE(sprite->isFrameDisplayed(green));
    EXPECT_EQ(sprite->getSpriteFrame(), green);
    sprite->setSpriteFrame("trimmed.png");
    EXPECT_EQ(sprite->getContentSize(), Size(20, 20));
    sprite->setSpriteFrame("missing.png"); // logged and ignored
    EXPECT_EQ(sprite->getContentSize(), Size(20, 20));

    Sprite* empty = Sprite::create();
    empty->setTexture("halves.png");
    EXPECT_EQ(empty->getContentSize(), Size(20, 10));
    // The rect selects the lower left quarter of the picture, as y = 5 counts down from the top,
    // and shrinks the content from 20 x 10 to 10 x 5.
    empty->setTextureRect(Rect(0, 5, 10, 5));
    EXPECT_EQ(empty->getContentSize(), Size(10, 5));
    // A frame made from the texture and rect when none was set.
    SpriteFrame* made = empty->getSpriteFrame();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getRect(), Rect(0, 5, 10, 5));
    EXPECT_TRUE(empty->isFrameDisplayed(made));
}

} // namespace
} // namespace e2d::testing
