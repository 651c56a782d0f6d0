// ImageView and Text: adapting to their content, and a picture stretched
// (plain) or nine-sliced (corners kept) to a chosen size.
#include "engine/ui/ImageView.h"

#include "UiFixture.h"
#include "engine/ui/Text.h"

namespace e2d::test {
namespace {

using ui::ImageView;
using ui::Text;
using ui::TextureResType;

class ImageViewTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // 30 x 30: a red 10-pixel frame around a blue centre.
        Image image;
        ASSERT_TRUE(image.initWithRawData(30, 30));
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x) {
                bool centre = x >= 10 && x < 20 && y >= 10 && y < 20;
                image.setPixel(x, y, centre ? Color4B(0, 0, 255, 255) : Color4B(255, 0, 0, 255));
            }
        }
        SpriteFrameCache::getInstance().addSpriteFrame(
            SpriteFrame::createWithTexture(Texture2D::createWithImage(image), Rect(0, 0, 30, 30)), "framed");
    }
};

TEST_F(ImageViewTest, TakesThePicturesSizeUntilAdaptionIsOff) {
    ImageView* view = ImageView::create("framed", TextureResType::PLIST);
    EXPECT_EQ(view->getContentSize(), Size(30, 30));
    view->setContentSize(Size(90, 60));
    EXPECT_EQ(view->getContentSize(), Size(30, 30));
    view->ignoreContentAdaptWithSize(false);
    view->setContentSize(Size(90, 60));
    EXPECT_EQ(view->getContentSize(), Size(90, 60));
}

TEST_F(ImageViewTest, PlainPicturesStretchAndNineSlicedOnesKeepTheirCorners) {
    struct Case {
        bool scale9;
        Color4B at25; // 25 points in from the left edge, on the middle row
    };
    // Stretched 3x, the 10-pixel frame becomes 30 points wide: red at 25.
    // Nine-sliced, the frame stays 10 points: the centre's blue at 25.
    const Case cases[] = {{false, Color4B(255, 0, 0, 255)}, {true, Color4B(0, 0, 255, 255)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale9);
        ImageView* view = ImageView::create("framed", TextureResType::PLIST);
        view->setScale9Enabled(c.scale9);
        view->setCapInsets(Rect(10, 10, 10, 10));
        view->ignoreContentAdaptWithSize(false);
        view->setContentSize(Size(90, 90));
        view->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        view->setPosition(100, 100);
        scene_->addChild(view);
        Image frame = drawFrame();
        EXPECT_EQ(pixelAt(frame, 105, 145), Color4B(255, 0, 0, 255));
        EXPECT_EQ(pixelAt(frame, 125, 145), c.at25);
        EXPECT_EQ(pixelAt(frame, 145, 145), Color4B(0, 0, 255, 255));
        view->removeFromParent();
    }
}

TEST_F(ImageViewTest, TextTakesItsLabelsSizeAndFollowsItsString) {
    Text* text = Text::create("Hi", "tahoma", 20);
    Size shortSize = text->getContentSize();
    EXPECT_GT(shortSize.width, 0);
    EXPECT_GT(shortSize.height, 0);
    text->setString("Hi there, a longer line");
    EXPECT_GT(text->getContentSize().width, shortSize.width);
    EXPECT_EQ(text->getContentSize(), text->getLabel()->getContentSize());
    text->setString("One\nTwo");
    EXPECT_GT(text->getContentSize().height, shortSize.height * 1.5f);
}

} // namespace
} // namespace e2d::test
