// LoadingBar: percent clamping, direction, and the drawn part cut or
// nine-sliced exactly to the percentage.
#include "engine/ui/LoadingBar.h"

#include "UiFixture.h"

namespace e2d::test {
namespace {

using ui::LoadingBar;
using ui::TextureResType;

// Checks a bar's filled part both as a rectangle and as drawn pixels. The fixture builds a
// two-coloured 200 x 20 picture, so a sample tells which part of the picture landed there and not
// merely that something was drawn. Each test sets direction, slicing and percentage on the shared
// bar, which starts empty, and then reads the rectangle or a new frame.
class LoadingBarTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Left half red, right half green: a cut bar shows red first.
        Image image;
        // A fatal failure in SetUp keeps the test body from running, so no test meets a null bar_.
        ASSERT_TRUE(image.initWithRawData(200, 20));
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 200; ++x) {
                image.setPixel(x, y, x < 100 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255));
            }
        }
        SpriteFrameCache::getInstance().addSpriteFrame(
            SpriteFrame::createWithTexture(Texture2D::createWithImage(image), Rect(0, 0, 200, 20)), "bar");
        bar_ = LoadingBar::create("bar", TextureResType::PLIST, 0);
        bar_->setPosition(240, 400); // x 140..340, y 390..410
        scene_->addChild(bar_);
    }

    LoadingBar* bar_ = nullptr;
};

// The rectangle is in the bar's own coordinates. 25% of 200 is 50 points, starting at 0 from the
// left or at 200 - 50 = 150 from the right. Percentages of 150 and -5 are stored as 100 and 0. One
// bar runs through all cases, so each setting must replace the last.
TEST_F(LoadingBarTest, PercentIsClampedAndSetsTheFilledPart) {
    struct Case {
        float percent;
        LoadingBar::Direction direction;
        float expectedPercent;
        Rect expectedFill;
    };
    using D = LoadingBar::Direction;
    const Case cases[] = {
        {0, D::LEFT, 0, Rect(0, 0, 0, 20)},       {25, D::LEFT, 25, Rect(0, 0, 50, 20)},
        {100, D::LEFT, 100, Rect(0, 0, 200, 20)}, {150, D::LEFT, 100, Rect(0, 0, 200, 20)},
        {-5, D::LEFT, 0, Rect(0, 0, 0, 20)},      {25, D::RIGHT, 25, Rect(150, 0, 50, 20)},
        {80, D::RIGHT, 80, Rect(40, 0, 160, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        bar_->setDirection(c.direction);
        bar_->setPercent(c.percent);
        EXPECT_EQ(bar_->getPercent(), c.expectedPercent);
        EXPECT_EQ(bar_->getFilledRect(), c.expectedFill);
    }
}

// Red still meets green at x 240, the middle of the full bar. Were the picture squeezed into 150
// points, they would meet at 215 and the sample at 238 would be green.
TEST_F(LoadingBarTest, PlainBarShowsItsPictureCutAtThePercentage) {
    bar_->setPercent(75); // x 140..290 drawn, picture not squeezed
    Image frame = drawFrame();
    EXPECT_EQ(pixelAt(frame, 142, 400), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixelAt(frame, 238, 400), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixelAt(frame, 242, 400), Color4B(0, 255, 0, 255));
    EXPECT_EQ(pixelAt(frame, 288, 400), Color4B(0, 255, 0, 255));
    EXPECT_EQ(pixelAt(frame, 292, 400), Color4B(0, 0, 0, 255));
}

TEST_F(LoadingBarTest, RightToLeftBarShowsTheRightEnd) {
    bar_->setDirection(LoadingBar::Direction::RIGHT);
    bar_->setPercent(25); // x 290..340, the green end of the picture
    Image frame = drawFrame();
    EXPECT_EQ(pixelAt(frame, 288, 400), Color4B(0, 0, 0, 255));
    EXPECT_EQ(pixelAt(frame, 292, 400), Color4B(0, 255, 0, 255));
    EXPECT_EQ(pixelAt(frame, 338, 400), Color4B(0, 255, 0, 255));
}

// Here the whole picture shrinks into 100 points, so green shows at x 239. A cut bar would still
// be red there, as its first 100 points are the red half.
TEST_F(LoadingBarTest, NineSlicedBarIsResizedToThePercentage) {
    bar_->setScale9Enabled(true);
    bar_->setCapInsets(Rect(1, 1, 198, 18));
    bar_->setPercent(50); // x 140..240, both ends of the picture kept
    Image frame = drawFrame();
    EXPECT_EQ(pixelAt(frame, 140, 400), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixelAt(frame, 239, 400), Color4B(0, 255, 0, 255));
    EXPECT_EQ(pixelAt(frame, 242, 400), Color4B(0, 0, 0, 255));
    // At zero nothing may remain, not even the borders that slicing otherwise keeps: x 150 was red
    // in the frame before.
    bar_->setPercent(0);
    frame = drawFrame();
    EXPECT_EQ(pixelAt(frame, 150, 400), Color4B(0, 0, 0, 255));
}

} // namespace
} // namespace e2d::test
