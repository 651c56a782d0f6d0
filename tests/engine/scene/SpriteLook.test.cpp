// A look drawn by a node of its own gives the very pixels, and the very boxes,
// of sprite children in the same places, turns and tint.
#include "engine/scene/SpriteLook.h"

#include <cstring>
#include <vector>

#include "engine/scene/SheetFixture.h"
#include "engine/scene/Sprite.h"

namespace e2d::testing {
namespace {

// Each row places one sprite and one look identically, so the two trees can differ in how they
// draw but not in what they show.
struct Placed {
    const char* frame;
    Vec2 at;
    float degrees;
};

// The rows mix fractional positions and uneven angles with the harder frames: rotated.png is
// stored turned, and trimmed.png has an offset of {2,-1} that must turn with the picture at 90 and
// 181 degrees.
const Placed PLACED[] = {
    {"red.png", Vec2(40, 60), 0},
    {"rotated.png", Vec2(120.5f, 300.25f), 37},
    {"trimmed.png", Vec2(200, 200), 90},
    {"green.png", Vec2(3, 797), -15},
    {"trimmed.png", Vec2(470.75f, 20), 181},
    {"red.png", Vec2(240, 400), 12.5f},
};

// Draws a list of looks the way a bullet run does.
class LookNode : public Node {
public:
    static LookNode* create() {
        auto* node = new LookNode();
        node->init();
        node->autorelease();
        return node;
    }
    // The tint is this node's displayed colour and opacity, so what a parent cascades reaches the
    // looks as it would reach sprite children. Each look's placement is multiplied on the right of
    // the node's transform, which puts it in the node's space. places must hold an entry for each
    // look, at the same index.
    void draw(Renderer& renderer, const AffineTransform& transform) override {
        const Color4B color(getDisplayedColor(), getDisplayedOpacity());
        for (size_t i = 0; i < looks.size(); ++i)
            looks[i]->draw(renderer, transform * looks[i]->transformAt(places[i].at, places[i].degrees),
                           color);
    }
    // Raw pointers that this node neither retains nor releases: whoever fills the list keeps the
    // looks alive until drawing is done.
    std::vector<SpriteLook*> looks;
    std::vector<Placed> places;
};

class SpriteLookTest : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheet.plist"));
    }
    // A parent that tints and fades what it holds, as the object layer may.
    static Node* tintedParent() {
        Node* parent = Node::create();
        parent->setCascadeColorEnabled(true);
        parent->setCascadeOpacityEnabled(true);
        parent->setColor(Color3B(200, 255, 120));
        parent->setOpacity(180);
        // The shift puts a child at (40, 60) on (47, 57), the point whose pixel is read below.
        parent->setPosition(7, -3);
        return parent;
    }
};

TEST_F(SpriteLookTest, DrawsTheSpritesPixelsAndBoxes) {
    Node* sprites = tintedParent();
    sprites->retain();
    Node* drawnLooks = tintedParent();
    drawnLooks->retain();
    LookNode* lookNode = LookNode::create();
    drawnLooks->addChild(lookNode);
    for (const Placed& p : PLACED) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(p.frame);
        sprite->setPosition(p.at);
        sprite->setRotation(p.degrees);
        sprites->addChild(sprite);
        SpriteLook* look = SpriteLook::createWithSpriteFrameName(p.frame);
        ASSERT_NE(look, nullptr) << p.frame;
        look->retain();
        lookNode->looks.push_back(look);
        lookNode->places.push_back(p);
        const Rect expected = sprite->getBoundingBox();
        const Rect box = look->boundingBoxAt(p.at, p.degrees);
        EXPECT_EQ(box.origin, expected.origin) << p.frame;
        EXPECT_EQ(box.size.width, expected.size.width) << p.frame;
        EXPECT_EQ(box.size.height, expected.size.height) << p.frame;
        EXPECT_EQ(look->getSpriteFrame(), sprite->getSpriteFrame()) << p.frame;
    }
    const Image fromSprites = drawFrame(sprites);
    const Image fromLooks = drawFrame(drawnLooks);
    // Equal lengths must be settled first, because memcmp reads the sprites' length from both
    // buffers.
    ASSERT_EQ(fromSprites.getDataLen(), fromLooks.getDataLen());
    EXPECT_EQ(std::memcmp(fromSprites.getData(), fromLooks.getData(), fromSprites.getDataLen()), 0);
    // Two blank pictures would also compare equal, so one known pixel proves that something was
    // drawn. Red 255 tinted by 200 gives 200, and at opacity 180 of 255 it contributes about 141,
    // which the wide tolerance of 80 allows for.
    EXPECT_TRUE(near(at(fromLooks, 47, 57), Color4B(200, 0, 0, 255), 80))
        << "the red frame, tinted and faded";
    // Balances the retain made as each look was added to the list.
    for (SpriteLook* look : lookNode->looks)
        look->release();
    sprites->release();
    drawnLooks->release();
}

TEST_F(SpriteLookTest, PicturesThatCannotBeFoundGiveNoLook) {
    // Created before the lookups so that it is there to count what they log.
    LogCounter log;
    EXPECT_EQ(SpriteLook::createWithSpriteFrameName("no_such_frame.png"), nullptr);
    EXPECT_EQ(SpriteLook::createWithFile("no_such_picture.png"), nullptr);
    EXPECT_GE(log.count("no_such_frame.png"), 1u);
}

TEST_F(SpriteLookTest, AnImageFileGivesItsWholePicture) {
    savePicture("square.png", solidPicture(6, 4, SHEET_GREEN));
    SpriteLook* look = SpriteLook::createWithFile("square.png");
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->getContentSize(), Size(6, 4));
    const Rect box = look->boundingBoxAt(Vec2(10, 10), 0);
    // A 6 x 4 picture centred on (10, 10) starts at (10 - 3, 10 - 2).
    EXPECT_EQ(box.origin, Vec2(7, 8)) << "anchored at its centre";
}

} // namespace
} // namespace e2d::testing
