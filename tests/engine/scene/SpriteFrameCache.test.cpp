/*
 * Exercises the life of sprite sheets in the shared cache: reading the plist formats, refusing bad
 * frames, putting off picture decoding, and removing or reloading sheets. Most tests write or
 * reuse files through the fixture, add a sheet by file name, then look frames up by name and
 * compare their geometry or identity. Frames from different sheets share one set of names, so the
 * removal tests compare frame pointers to see which sheet's frame answers. The last test runs
 * without the fixture and walks real sheets on disk, so it clears the cache itself.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <filesystem>

#include "engine/scene/SheetFixture.h"
#include "engine/scene/Sprite.h"

namespace e2d::testing {
namespace {

using SpriteFrameCacheTest = SheetTest;

// A malformed entry costs only itself: it is logged once and skipped, while the sheet still counts
// as loaded with its four good frames.
TEST_F(SpriteFrameCacheTest, ReadsEveryWellFormedFrameOfTheSheet) {
    LogCounter log;
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("sheet.plist"));
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded("sheet.plist"));
    EXPECT_EQ(cache.getSpriteFrameCount(), 4u);
    EXPECT_EQ(log.count("\"bad.png\" is malformed"), 1u);

    struct Case {
        const char* name;
        // The rect of a rotated frame has a stored top-left corner but an upright size. Here 8 x
        // 16 is what the viewer sees, while the sheet holds a region 16 wide and 8 high.
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size original;
    } cases[] = {
        {"red.png", Rect(0, 0, 16, 16), false, Vec2(0, 0), Size(16, 16)},
        {"green.png", Rect(16, 0, 16, 16), false, Vec2(0, 0), Size(16, 16)},
        {"rotated.png", Rect(32, 0, 8, 16), true, Vec2(0, 0), Size(8, 16)},
        {"trimmed.png", Rect(48, 0, 10, 10), false, Vec2(2, -1), Size(20, 20)},
    };
    for (const Case& c : cases) {
        SpriteFrame* frame = cache.getSpriteFrameByName(c.name);
        ASSERT_NE(frame, nullptr) << c.name;
        EXPECT_EQ(frame->getRect(), c.rect) << c.name;
        EXPECT_EQ(frame->isRotated(), c.rotated) << c.name;
        EXPECT_EQ(frame->getOffset(), c.offset) << c.name;
        EXPECT_EQ(frame->getOriginalSize(), c.original) << c.name;
        // Frames of one sheet must share a single texture object, since drawing them in one batch
        // depends on it.
        EXPECT_EQ(frame->getTexture(), cache.getSpriteFrameByName("red.png")->getTexture()) << c.name;
    }
}

// The upright 8 x 16 frame is stored as the region x 32..48, y 0..8. A frame point (x, y) lands on
// texture pixel (48 - y, x), so (8, 16) gives (32, 8).
TEST_F(SpriteFrameCacheTest, RotatedFramesMapTheirCornersIntoTheTurnedRegion) {
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheet.plist");
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName("rotated.png");
    ASSERT_NE(frame, nullptr);
    // Frame pixel (x, y) from the top-left -> normalised texture coordinate.
    struct Case {
        Vec2 framePoint;
        Vec2 texturePixel;
    } cases[] = {
        {Vec2(0, 0), Vec2(48, 0)},  // top-left -> top-right of the stored region
        {Vec2(8, 0), Vec2(48, 8)},  // top-right -> bottom-right
        {Vec2(0, 16), Vec2(32, 0)}, // bottom-left -> top-left
        {Vec2(8, 16), Vec2(32, 8)}, // bottom-right -> bottom-left
    };
    for (const Case& c : cases) {
        Vec2 uv = frame->texCoordAt(c.framePoint.x, c.framePoint.y);
        // Coordinates are divided by the 64 x 32 picture size, so pixel (32, 8) becomes (0.5,
        // 0.25). The comparison allows a tiny difference for float rounding.
        EXPECT_TRUE(uv.fuzzyEquals(Vec2(c.texturePixel.x / 64, c.texturePixel.y / 32), 1e-6f))
            << c.framePoint.x << "," << c.framePoint.y;
    }
}

// Format 3 packs its values into brace strings under its own key names, while format 0 gives each
// number its own key. Both must end up as the same kind of SpriteFrame.
TEST_F(SpriteFrameCacheTest, ReadsTheOtherPlistFormats) {
    folder_.write("f3.plist", "<plist><dict><key>frames</key><dict>"
                              "<key>a.png</key><dict><key>textureRect</key><string>{{16,0},{16,16}}</string>"
                              "<key>spriteOffset</key><string>{1,2}</string><key>textureRotated</key><false/>"
                              "<key>spriteSourceSize</key><string>{18,20}</string></dict></dict>"
                              "<key>metadata</key><dict><key>format</key><integer>3</integer>"
                              "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>");
    // The original height is written as -16 here and is expected to come back as 16, so the reader
    // has to drop the sign.
    folder_.write(
        "f0.plist",
        "<plist><dict><key>frames</key><dict>"
        "<key>b.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
        "<key>width</key><integer>16</integer><key>height</key><integer>16</integer>"
        "<key>offsetX</key><real>0</real><key>offsetY</key><real>0</real>"
        "<key>originalWidth</key><integer>16</integer><key>originalHeight</key><integer>-16</integer>"
        "</dict></dict></dict></plist>");
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("f3.plist"));
    // No metadata at all: format 0, picture given by the caller.
    ASSERT_TRUE(cache.addSpriteFramesWithFile("f0.plist", "sheet.png"));
    SpriteFrame* a = cache.getSpriteFrameByName("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getRect(), Rect(16, 0, 16, 16));
    EXPECT_EQ(a->getOffset(), Vec2(1, 2));
    EXPECT_EQ(a->getOriginalSize(), Size(18, 20));
    SpriteFrame* b = cache.getSpriteFrameByName("b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getOriginalSize(), Size(16, 16));
}

// Against the fixture's 64 x 32 picture; a rotated frame lies turned, its
// width running down the picture.
TEST_F(SpriteFrameCacheTest, FramesOutsideTheirPictureAreRefusedWhenTheSheetIsRead) {
    struct Case {
        const char* name;
        const char* frame;
        bool rotated;
        bool kept;
    };
    // The size is given upright, so a turned frame swaps it before the bounds check.
    // turned_fits.png occupies 10 x 24 and ends at x = 60, although 50 + 24 would overrun 64.
    // turned_past_right.png occupies 16 x 8 and ends at 72, although 56 + 8 would just fit.
    // Touching the edge exactly is allowed, as whole.png shows; an empty width is not.
    const Case cases[] = {
        {"whole.png", "{{0,0},{64,32}}", false, true},
        {"turned_fits.png", "{{50,0},{24,10}}", true, true},
        {"past_right.png", "{{60,0},{16,16}}", false, false},
        {"past_top.png", "{{0,30},{16,16}}", false, false},
        {"far_away.png", "{{5000,5000},{170,120}}", false, false},
        {"negative.png", "{{-1,0},{4,4}}", false, false},
        {"empty.png", "{{0,0},{0,4}}", false, false},
        {"turned_past_right.png", "{{56,0},{8,16}}", true, false},
    };
    std::string entries;
    for (const Case& c : cases)
        entries += frameEntry(c.name, c.frame, c.rotated, "{0,0}", "{1,1}");
    std::string plist = sheetPlist("sheet.png");
    // Swaps the fixture's own frame entries for the table's and keeps the surrounding header and
    // metadata. Both searches rely on the exact text and indentation that sheetPlist() produces.
    // If the first marker is not found, replace() throws; if only the second is not found,
    // everything up to the end is overwritten.
    plist.replace(plist.find("<key>red.png"),
                  plist.find("    </dict>\n    <key>metadata") - plist.find("<key>red.png"), entries);
    folder_.write("placed.plist", plist);

    LogCounter log;
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    // Refusing six of the eight frames does not fail the sheet, so loading still returns true.
    ASSERT_TRUE(cache.addSpriteFramesWithFile("placed.plist"));
    size_t refused = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(cache.getSpriteFrameByName(c.name) != nullptr, c.kept) << c.name;
        if (!c.kept) {
            ++refused;
            EXPECT_EQ(log.count(std::string("\"") + c.name + "\" at "), 1u) << c.name;
        }
    }
    // The total is compared as well as the single names, so an extra refusal message, such as one
    // for a kept frame, would be noticed.
    EXPECT_EQ(log.count("lies outside its 64x32 picture"), refused);
}

// Covers four ways for a sheet to fail: no plist, a plist naming an absent picture, text that ends
// early, and a plist without frames. Each returns false and leaves the cache empty.
TEST_F(SpriteFrameCacheTest, MissingSheetsPicturesAndNamesAreReportedNotFatal) {
    LogCounter log;
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    EXPECT_FALSE(cache.addSpriteFramesWithFile("nothing.plist"));
    folder_.write("orphan.plist", sheetPlist("gone.png"));
    EXPECT_FALSE(cache.addSpriteFramesWithFile("orphan.plist"));
    folder_.write("broken.plist", "<plist><dict><key>frames</key>");
    EXPECT_FALSE(cache.addSpriteFramesWithFile("broken.plist"));
    folder_.write("noframes.plist", "<plist><dict><key>metadata</key><dict/></dict></plist>");
    // The picture is passed in and exists, so the lacking frames dictionary is what makes this
    // load fail.
    EXPECT_FALSE(cache.addSpriteFramesWithFile("noframes.plist", "sheet.png"));
    EXPECT_EQ(cache.getSpriteFrameByName("red.png"), nullptr);
    EXPECT_EQ(cache.getSpriteFrameCount(), 0u);
    // Four failed loads and one failed lookup make five messages. The check is a lower bound
    // because one failure may log more than one line.
    EXPECT_GE(log.count("[sheet]"), 5u);
    EXPECT_EQ(log.count("no loaded sheet has the frame \"red.png\""), 1u);
}

// The frames are laid out from the plist against the picture's declared size;
// its pixels wait until a frame is drawn.
TEST_F(SpriteFrameCacheTest, ASheetsFramesAreReadyBeforeItsPictureIsDecoded) {
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("sheet.plist"));
    SpriteFrame* green = cache.getSpriteFrameByName("green.png");
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->getRect(), Rect(16, 0, 16, 16));
    EXPECT_EQ(green->getTexture()->getContentSize(), Size(64, 32));
    // Must be checked before anything is drawn, as drawing is what triggers the decoding tested
    // further down.
    EXPECT_FALSE(green->getTexture()->isDecoded());

    Sprite* sprite = Sprite::createWithSpriteFrameName("green.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
    // With the anchor at the lower left, the 16 x 16 sprite covers 0..16 on both axes and (8, 8)
    // is its middle.
    sprite->setAnchorPoint(Vec2::ZERO);
    const Image frame = drawFrame(sprite);
    EXPECT_TRUE(green->getTexture()->isDecoded());
    EXPECT_TRUE(near(at(frame, 8, 8), SHEET_GREEN));
}

// A sheet whose picture is damaged past its header keeps its frames, which draw
// nothing; the damage is logged once, when the first of them is drawn.
TEST_F(SpriteFrameCacheTest, ASheetWhosePictureFailsToDecodeDrawsNothing) {
    // Overwrites the fixture's good picture under the same name. This has to come before the sheet
    // is added, so that the texture is made from the damaged file.
    folder_.write("sheet.png", damagedPng(sheetPicture()));

    LogCounter log;
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("sheet.plist"));
    EXPECT_EQ(cache.getSpriteFrameCount(), 4u);
    Node* root = Node::create();
    for (const char* name : {"red.png", "green.png"}) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(name);
        ASSERT_NE(sprite, nullptr) << name;
        sprite->setAnchorPoint(Vec2::ZERO);
        // Red covers x 0..16 and green x 20..36, so the samples at x = 8 and x = 28 each test one
        // sprite.
        sprite->setPositionX(name[0] == 'r' ? 0 : 20);
        root->addChild(sprite);
    }
    const Image frame = drawFrame(root);
    EXPECT_TRUE(near(at(frame, 8, 8), Color4B::BLACK));
    EXPECT_TRUE(near(at(frame, 28, 8), Color4B::BLACK));
    // Two sprites use the broken texture in this frame, yet one message is expected, so the
    // failure has to be remembered and not retried for each sprite.
    EXPECT_EQ(log.count("does not decode to its declared 64x32 pixels"), 1u);
}

// Removal goes by which frame objects came from the sheet, not by name alone. The green.png entry
// was replaced from outside and survives, and so does extra.png, which the sheet never had.
TEST_F(SpriteFrameCacheTest, RemovingASheetKeepsFramesOthersReplacedOrAdded) {
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("sheet.plist"));
    SpriteFrame* held = cache.getSpriteFrameByName("red.png");
    // Removing the sheet drops the cache's hold on this frame, so the test keeps its own reference
    // until the last check on it.
    held->retain();
    SpriteFrame* replacement = SpriteFrame::createWithTexture(held->getTexture(), Rect(0, 0, 4, 4));
    cache.addSpriteFrame(replacement, "green.png");
    cache.addSpriteFrame(SpriteFrame::createWithTexture(held->getTexture(), Rect(0, 0, 2, 2)), "extra.png");

    cache.removeSpriteFramesFromFile("sheet.plist");
    EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded("sheet.plist"));
    EXPECT_EQ(cache.findSpriteFrame("red.png"), nullptr);
    EXPECT_EQ(cache.findSpriteFrame("green.png"), replacement);
    EXPECT_NE(cache.findSpriteFrame("extra.png"), nullptr);
    // A frame in use stays valid after its sheet is gone.
    EXPECT_EQ(held->getRect(), Rect(0, 0, 16, 16));
    held->release();

    // And the sheet can be loaded again.
    EXPECT_TRUE(cache.addSpriteFramesWithFile("sheet.plist"));
    EXPECT_NE(cache.findSpriteFrame("red.png"), nullptr);
}

// Adding a sheet that is already loaded may not simply return early: with one of its frames
// removed, the file has to be read again to restore it.
TEST_F(SpriteFrameCacheTest, ASheetMissingAFrameIsReadAgain) {
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("sheet.plist"));
    cache.removeSpriteFrameByName("red.png");
    ASSERT_EQ(cache.findSpriteFrame("red.png"), nullptr);
    EXPECT_TRUE(cache.addSpriteFramesWithFile("sheet.plist"));
    EXPECT_NE(cache.findSpriteFrame("red.png"), nullptr);
}

// Two sheets sharing frame names: removing the later one hands the names back to
// the earlier one instead of leaving them unanswered.
TEST_F(SpriteFrameCacheTest, RemovingASheetFallsBackToAnotherSheetsFrameOfTheSameName) {
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("sheet.plist"));
    SpriteFrame* first = cache.findSpriteFrame("red.png");
    ASSERT_NE(first, nullptr);
    // The second sheet reuses the same picture and frame names under another file name, so the two
    // differ only in which frame objects they create.
    folder_.write("icons.plist", sheetPlist("sheet.png"));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("icons.plist"));
    ASSERT_NE(cache.findSpriteFrame("red.png"), first);

    cache.removeSpriteFramesFromFile("icons.plist");
    // Expects the very same object as before, not an equal one, so the cache has to hold on to the
    // first sheet's frame while a later sheet hides it.
    EXPECT_EQ(cache.findSpriteFrame("red.png"), first);
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded("sheet.plist"));
    cache.removeSpriteFramesFromFile("sheet.plist");
    EXPECT_EQ(cache.findSpriteFrame("red.png"), nullptr);
}

// The generator's real sheets: every frame must lie inside its picture.
TEST(GeneratedSheets, EveryFrameLiesInsideItsPicture) {
    const std::filesystem::path gfx = std::filesystem::path(SKYRIFT_ASSETS_DIR) / "gfx";
    ASSERT_TRUE(std::filesystem::exists(gfx)) << "content not generated into " << gfx;
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    int sheets = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(gfx)) {
        if (entry.path().extension() != ".plist") continue;
        // Emptying the cache before each sheet makes the count and the lookups below speak for
        // that sheet alone. A frame left from an earlier sheet could otherwise hide a missing one.
        cache.removeSpriteFrames();
        ASSERT_TRUE(cache.addSpriteFramesWithFile(entry.path().string())) << entry.path();
        ASSERT_GT(cache.getSpriteFrameCount(), 0u) << entry.path();
        ValueMap dict = FileUtils::getInstance().getValueMapFromFile(entry.path().string());
        // Names come from the plist itself and not from the cache, so an entry that the loader
        // refused shows up here as a failed lookup.
        for (const auto& [name, value] : dict["frames"].asValueMap()) {
            (void)value;
            SpriteFrame* frame = cache.findSpriteFrame(name);
            ASSERT_NE(frame, nullptr) << name;
            const Rect& r = frame->getRect();
            // The bounds apply to the region as stored, so a turned frame swaps width and height.
            // An upright 8 x 16 frame takes up 16 x 8 of the picture.
            Size stored = frame->isRotated() ? Size(r.size.height, r.size.width) : r.size;
            EXPECT_LE(r.getMinX() + stored.width, frame->getTexture()->getPixelsWide()) << name;
            EXPECT_LE(r.getMinY() + stored.height, frame->getTexture()->getPixelsHigh()) << name;
            EXPECT_GT(r.size.width, 0) << name;
        }
        ++sheets;
    }
    cache.removeSpriteFrames();
    TextureCache::getInstance().removeAllTextures();
    // Without this check a folder holding no plist would pass with nothing tested.
    EXPECT_GT(sheets, 0);
}

} // namespace
} // namespace e2d::testing
