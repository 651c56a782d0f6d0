// A frame built from the generated content with every drawing feature in it,
// saved as render_demo.png beside the build for looking at.
#include <filesystem>

#include "engine/render/RenderTestKit.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

namespace e2d::testing {
namespace {

// Loads the generated content that the frame needs before the test body runs. Without that content
// on disk the test fails in SetUp and draws nothing.
class RenderDemo : public RenderTest {
protected:
    void SetUp() override {
        // This override hides the base SetUp, so the base has to be called explicitly, and it goes
        // first.
        RenderTest::SetUp();
        assets_ = std::filesystem::path(SKYRIFT_ASSETS_DIR);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so missing content gives
        // this one message instead of a string of failed lookups.
        ASSERT_TRUE(std::filesystem::exists(assets_ / "gfx")) << "content not generated into " << assets_;
        FileUtils::getInstance().setResourceRoot(assets_.string());
        // Paths are relative to the resource root, which lets the rest of the test name plists and
        // fonts without their folders.
        FileUtils::getInstance().setSearchPaths({"fonts", "gfx", "gfx/ui", "gfx/bullets", "gfx/bg"});
        // The body creates its sprites by frame name, so both sheets have to be registered before
        // it starts.
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("mainui_1.plist"));
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("bullets.plist"));
    }
    std::filesystem::path assets_;
};

// Returns the label it was given, so it can be created, placed and attached in one expression and
// styled afterwards through the result.
Label* addLabel(Node* root, Label* label, float x, float y) {
    label->setPosition(x, y);
    root->addChild(label);
    return label;
}

TEST_F(RenderDemo, EveryFeatureInOneFrame) {
    Node* root = LayerColor::create(Color4B(20, 24, 48, 255));

    // The rect is the stretchable middle of the picture, not border widths: it starts 11 pixels in
    // and is 334 by 236.
    Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrameName("popup_bg.png", Rect(11, 11, 334, 236));
    panel->setContentSize(Size(440, 300));
    panel->setPosition(240, 620);
    root->addChild(panel);
    Label* title = addLabel(root, Label::createWithTTF("Result", "batmfa__.ttf", 30), 240, 730);
    title->setTextColor(Color4B(255, 127, 0, 255));
    title->enableOutline(Color4B(166, 166, 166, 255), 1);
    Label* message =
        addLabel(root,
                 Label::createWithSystemFont("Connect failed!\nCheck your internet connection and "
                                             "try again in a moment",
                                             "tahoma", 20, Size::ZERO, TextHAlignment::CENTER),
                 240, 640);
    // The text has one explicit line break, which gives two lines. This limit has to wrap at least
    // one of them for the check below for more than two lines to pass.
    message->setMaxLineWidth(300);
    Label* score = addLabel(root, Label::createWithTTF("12:34", "livewired.ttf", 25), 140, 540);
    score->setTextColor(Color4B(255, 255, 0, 255));
    score->enableShadow(Color4B(73, 21, 6, 255), Size(1, -2), 2);
    Label* galaxy = addLabel(root, Label::createWithTTF("Andromeda", "aspace_demo.otf", 27), 330, 540);
    galaxy->enableGlow(Color4B(0, 200, 255, 255));

    // Bullets in rows: upright, turned, additive.
    for (int i = 0; i < 12; ++i) {
        // Frame names count from 1 while i counts from 0. The x positions run from 30 to 30 + 11 *
        // 38 = 448.
        Sprite* bullet = Sprite::createWithSpriteFrameName("boss_bullet_" + std::to_string(i + 1) + ".png");
        bullet->setPosition(30 + i * 38, 440);
        root->addChild(bullet);
        Sprite* turned = Sprite::createWithSpriteFrameName("boss_bullet_" + std::to_string(i + 1) + ".png");
        turned->setPosition(30 + i * 38, 390);
        // Each step adds 30 degrees, so the row goes from 0 to 330, and every odd bullet is
        // mirrored as well to combine both transforms.
        turned->setRotation(i * 30.f);
        turned->setFlippedX(i % 2 == 1);
        root->addChild(turned);
    }

    // The avatar: a picture showing only where the mask is transparent.
    Sprite* mask = Sprite::createWithSpriteFrameName("avatar_mask.png");
    const Size w = mask->getContentSize();
    ClippingNode* clip = ClippingNode::create(mask);
    // The zero threshold together with the inversion below keeps the picture out of the mask's
    // visible pixels.
    clip->setAlphaThreshold(0);
    clip->setInverted(true);
    clip->setContentSize(w);
    clip->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    clip->setPosition(120, 250);
    Sprite* picture = Sprite::createWithSpriteFrameName("no_avatar.png");
    // One factor taken from the widths makes the picture as wide as the mask and keeps its
    // proportions.
    picture->setScale(w.width / picture->getContentSize().width);
    clip->addChild(picture);
    root->addChild(clip);
    Sprite* frame = Sprite::createWithSpriteFrameName("avatar_frame.png");
    frame->setPosition(120, 250);
    root->addChild(frame);

    DrawNode* shapes = DrawNode::create();
    // The segment and the dot share the rectangle's centre, (350, 250), and are translucent, so
    // their overlap shows blending.
    shapes->drawRect(Vec2(260, 170), Vec2(440, 330), Color4F(0, 1, 0.5f, 1), 3);
    shapes->drawSegment(Vec2(280, 190), Vec2(420, 310), 4, Color4F(1, 0.3f, 0.3f, 0.8f));
    shapes->drawDot(Vec2(350, 250), 20, Color4F(0.3f, 0.5f, 1, 0.6f));
    root->addChild(shapes);
    Label* bottom = addLabel(
        root, Label::createWithSystemFont("y up: this line is at the bottom", "tahoma", 18), 240, 30);
    (void)bottom;

    Image picture_ = drawFrame(root);
    const std::string out = std::string(SKYRIFT_BINARY_DIR) + "/render_demo.png";
    // Saved before the checks below, so the picture is there to look at even when one of them
    // fails.
    ASSERT_TRUE(picture_.saveToFile(out));
    // Sanity of the composition rather than of each piece (their own tests do that).
    EXPECT_GT(message->getStringNumLines(), 2);
    // The two rows alone hold 24 bullets, so the limit of 20 can only be met if sprites are
    // batched.
    EXPECT_LE(renderer_->getDrawCalls(), 20u);
    // The colour repeats the root layer's background, so the two have to change together.
    EXPECT_FALSE(closeTo(at(picture_, 240, 620), Color4B(20, 24, 48, 255), 4)) << "the panel is drawn";
}

} // namespace
} // namespace e2d::testing
