/*
 * Adds picture files and in-memory images to the shared texture cache and checks which texture
 * comes back, when its pixels are decoded and what is logged on failure. The decoding mode is set
 * before a picture is added and decides whether the pixels are ready at once, wait for the first
 * use or go to a worker. Drawing a texture or asking for its image takes the pixels in whichever
 * mode. The cache outlives each test, so tests that go through several modes empty it between
 * rounds.
 */
#include "engine/render/TextureCache.h"

#include <filesystem>

#include "engine/render/RenderTestKit.h"
#include "engine/scene/Sprite.h"

namespace e2d::testing {
namespace {

class TextureCacheTest : public RenderTest {
protected:
    // The decoding mode belongs to the shared cache and would carry over into the next test, so it
    // is put back here. The base version has to be called by hand, since this override replaces
    // it; it empties the caches and restores the search paths.
    void TearDown() override {
        TextureCache::getInstance().setDecoding(TextureCache::Decoding::IN_BACKGROUND);
        RenderTest::TearDown();
    }

    // The picture drawn whole at the bottom-left of an otherwise black frame.
    Image drawPicture(const std::string& name) {
        // Gets its picture by name, so it draws the very texture that addImage() gave the test for
        // that name as long as the cache holds it.
        Sprite* sprite = Sprite::create(name);
        EXPECT_NE(sprite, nullptr) << name;
        if (!sprite) return Image();
        // Puts the bottom-left corner of the picture on the design origin: a 6 x 4 picture then
        // covers x 0 to 5 and y 0 to 3, which the tests rely on when they pick pixels.
        sprite->setAnchorPoint(Vec2::ZERO);
        return drawFrame(sprite);
    }
};

const Color4B TEAL(0, 128, 128, 255);

using Decoding = TextureCache::Decoding;

struct Mode {
    const char* name;
    Decoding decoding;
};
// The modes in which addImage() returns a texture that does not have its pixels yet, so that
// isDecoded() is still false.
const Mode LATE_MODES[] = {{"on first use", Decoding::ON_FIRST_USE},
                           {"in the background", Decoding::IN_BACKGROUND}};

TEST_F(TextureCacheTest, OneTexturePerFileWhateverTheName) {
    std::string full = savePicture("ship.png", solidPicture(3, 2, Color4B::WHITE));
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* byName = cache.addImage("ship.png");
    ASSERT_NE(byName, nullptr);
    // The short name and the full path lead to the same entry, for adding as well as for looking
    // up. The count of 1 at the end shows that no second texture was made on the way.
    EXPECT_EQ(cache.addImage(full), byName);
    EXPECT_EQ(cache.getTextureForKey(full), byName);
    EXPECT_EQ(cache.getTextureForKey("ship.png"), byName);
    EXPECT_EQ(byName->getPixelsWide(), 3);
    EXPECT_EQ(byName->getPixelsHigh(), 2);
    EXPECT_EQ(cache.getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, MissingOrBrokenFilesGiveNullptrAndOneLogLineEach) {
    folder_.write("broken.png", "not a picture");
    LogCounter log;
    TextureCache& cache = TextureCache::getInstance();
    // Three rounds, yet one log line for each file: a failure is reported the first time, and
    // asking again gives nullptr quietly.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cache.addImage("missing.png"), nullptr);
        EXPECT_EQ(cache.addImage("broken.png"), nullptr);
    }
    EXPECT_EQ(log.count("\"missing.png\" not found"), 1u);
    EXPECT_EQ(log.count("broken.png\" cannot be decoded"), 1u);
    EXPECT_EQ(cache.addImage(""), nullptr);
}

// A picture file is read and its header checked when it is added; the pixels
// are there at the first draw, as decoding at once gives them.
TEST_F(TextureCacheTest, PicturesKnowTheirSizeAtOnceAndHaveTheirPixelsWhenFirstDrawn) {
    savePicture("panel.png", solidPicture(6, 4, TEAL));
    const Mode modes[] = {LATE_MODES[0], LATE_MODES[1], {"at once", Decoding::AT_ONCE}};
    for (const Mode& mode : modes) {
        TextureCache& cache = TextureCache::getInstance();
        // Without this the second round would get back the texture of the first, already decoded,
        // and the check of isDecoded() below would fail.
        cache.removeAllTextures();
        cache.setDecoding(mode.decoding);
        Texture2D* texture = cache.addImage("panel.png");
        ASSERT_NE(texture, nullptr) << mode.name;
        EXPECT_EQ(texture->getContentSize(), Size(6, 4)) << mode.name;
        // Also false in the background mode, however fast the worker is: its result counts once
        // the texture has taken it.
        EXPECT_EQ(texture->isDecoded(), mode.decoding == Decoding::AT_ONCE) << mode.name;

        const Image frame = drawPicture("panel.png");
        EXPECT_TRUE(texture->isDecoded()) << mode.name;
        EXPECT_TRUE(near(at(frame, 1, 1), TEAL)) << mode.name;
        // (5, 3) is the top-right pixel of the 6 x 4 picture, and (7, 1) below lies just past its
        // right edge.
        EXPECT_TRUE(near(at(frame, 5, 3), TEAL)) << mode.name;
        EXPECT_TRUE(near(at(frame, 7, 1), Color4B::BLACK)) << mode.name;
    }
}

TEST_F(TextureCacheTest, PixelsAskedForAreThereFirst) {
    savePicture("panel.png", solidPicture(6, 4, TEAL));
    for (const Mode& mode : LATE_MODES) {
        TextureCache& cache = TextureCache::getInstance();
        cache.removeAllTextures();
        cache.setDecoding(mode.decoding);
        Texture2D* texture = cache.addImage("panel.png");
        ASSERT_NE(texture, nullptr) << mode.name;
        ASSERT_FALSE(texture->isDecoded()) << mode.name;
        // Asking for the image is a use like drawing: the call returns with the pixels in place,
        // without a frame being drawn.
        const Image& pixels = texture->getImage();
        EXPECT_TRUE(texture->isDecoded()) << mode.name;
        ASSERT_EQ(pixels.getWidth(), 6) << mode.name;
        EXPECT_EQ(pixels.getPixel(5, 3), TEAL) << mode.name;
    }
}

// Many pictures handed to the worker and taken at once, in the reverse order:
// each comes back whole, whether the worker or the taker decoded it.
TEST_F(TextureCacheTest, PicturesTakenWhileTheWorkerDecodesOthersComeBackWhole) {
    TextureCache& cache = TextureCache::getInstance();
    cache.setDecoding(Decoding::IN_BACKGROUND);
    std::vector<Texture2D*> textures;
    for (int i = 0; i < 24; ++i) {
        const std::string name = "picture" + std::to_string(i) + ".png";
        // Width and red value differ for each picture, so pixels handed to the wrong texture would
        // be noticed. The highest red is 23 * 10 = 230, which still fits in a byte.
        savePicture(name, solidPicture(64 + i, 48, Color4B(static_cast<uint8_t>(i * 10), 20, 30, 255)));
        textures.push_back(cache.addImage(name));
        ASSERT_NE(textures.back(), nullptr) << name;
    }
    // Starts with the picture added last, the one the worker is least likely to have reached. The
    // pixel checked is the last one of the last row, which a half-finished decode would lack.
    for (int i = 23; i >= 0; --i) {
        const Image& pixels = textures[static_cast<size_t>(i)]->getImage();
        ASSERT_EQ(pixels.getWidth(), 64 + i) << i;
        EXPECT_EQ(pixels.getPixel(63 + i, 47), Color4B(static_cast<uint8_t>(i * 10), 20, 30, 255)) << i;
    }
}

// Pictures added to wait for their first use go to the worker when asked, the
// ones added in another mode and the ones let go since are passed over, and
// each comes back whole.
TEST_F(TextureCacheTest, WaitingPicturesAreHandedToTheWorkerWhenAsked) {
    TextureCache& cache = TextureCache::getInstance();
    cache.removeAllTextures();
    savePicture("later_a.png", solidPicture(5, 3, TEAL));
    savePicture("later_b.png", solidPicture(7, 2, Color4B(200, 10, 10, 255)));
    savePicture("gone.png", solidPicture(4, 4, TEAL));
    savePicture("now.png", solidPicture(3, 3, TEAL));
    cache.setDecoding(Decoding::ON_FIRST_USE);
    Texture2D* laterA = cache.addImage("later_a.png");
    Texture2D* laterB = cache.addImage("later_b.png");
    // Added while pictures wait for their first use and dropped before the worker is asked, so the
    // hand-over below meets an entry that has gone.
    cache.removeTexture(cache.addImage("gone.png"));
    // The new mode holds for pictures added from here on. The two added before keep waiting, as
    // the checks below show.
    cache.setDecoding(Decoding::AT_ONCE);
    Texture2D* now = cache.addImage("now.png");
    ASSERT_TRUE(laterA && laterB && now);
    EXPECT_TRUE(laterA->isWaitingForFirstUse());
    EXPECT_FALSE(now->isWaitingForFirstUse());

    cache.decodeWaitingInBackground();
    EXPECT_FALSE(laterA->isWaitingForFirstUse());
    EXPECT_FALSE(laterB->isWaitingForFirstUse());
    EXPECT_FALSE(laterA->isDecoded()) << "taken from the worker at first use, not before";
    EXPECT_EQ(laterB->getImage().getPixel(6, 1), Color4B(200, 10, 10, 255));
    EXPECT_EQ(laterA->getImage().getPixel(4, 2), TEAL);
    EXPECT_TRUE(now->isDecoded());
    // Nothing is waiting any more, so a second call must leave the pictures as they are.
    cache.decodeWaitingInBackground();
    EXPECT_EQ(laterA->getImage().getWidth(), 5);
}

// Damage past the header: decoding at once refuses the file as before; decoding
// later has already handed out a texture of the declared size, which draws as
// nothing and says so once.
TEST_F(TextureCacheTest, APictureThatFailsToDecodeLateDrawsNothingAndIsLoggedOnce) {
    folder_.write("damaged.png", damagedPng(solidPicture(6, 4, TEAL)));
    TextureCache& cache = TextureCache::getInstance();
    {
        // The inner block ends this capture before the loop below starts its own.
        LogCounter log;
        cache.setDecoding(Decoding::AT_ONCE);
        EXPECT_EQ(cache.addImage("damaged.png"), nullptr);
        EXPECT_EQ(log.count("damaged.png\" cannot be decoded"), 1u);
    }
    for (const Mode& mode : LATE_MODES) {
        // A new texture for each mode. The one from the round before would have its failure logged
        // already, and the count of 1 could not be reached.
        cache.removeAllTextures();
        cache.setDecoding(mode.decoding);
        LogCounter log;
        Texture2D* texture = cache.addImage("damaged.png");
        ASSERT_NE(texture, nullptr) << mode.name;
        EXPECT_EQ(texture->getContentSize(), Size(6, 4)) << mode.name;
        // Drawn three times and asked for its image after that, because a failed decode must not
        // be tried or reported again at each use.
        for (int i = 0; i < 3; ++i) {
            const Image frame = drawPicture("damaged.png");
            EXPECT_TRUE(near(at(frame, 1, 1), Color4B::BLACK)) << mode.name << " " << i;
            EXPECT_TRUE(near(at(frame, 5, 3), Color4B::BLACK)) << mode.name << " " << i;
        }
        EXPECT_EQ(log.count("does not decode to its declared 6x4 pixels"), 1u) << mode.name;
        EXPECT_EQ(texture->getImage().getPixel(2, 2), Color4B::TRANSPARENT_BLACK) << mode.name;
    }
}

// A picture left for its first use is read then: one whose file went away
// meanwhile (taken on the spot or by the worker) draws as nothing, said once.
TEST_F(TextureCacheTest, APictureWhoseFileWentAwayBeforeItsFirstUseDrawsNothing) {
    TextureCache& cache = TextureCache::getInstance();
    for (bool handedToWorker : {false, true}) {
        cache.removeAllTextures();
        savePicture("fleeting.png", solidPicture(6, 4, TEAL));
        cache.setDecoding(Decoding::ON_FIRST_USE);
        Texture2D* texture = cache.addImage("fleeting.png");
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getContentSize(), Size(6, 4));
        // Removed after addImage() has read the size from the header, but before anything has
        // asked for the pixels.
        std::filesystem::remove(std::filesystem::path(folder_.path()) / "fleeting.png");
        if (handedToWorker) cache.decodeWaitingInBackground();
        // Counting starts after the hand-over, so a line logged before this point would be missed.
        // The one line expected is that of the drawing below, and getImage() afterwards adds no
        // second one.
        LogCounter log;
        const Image frame = drawPicture("fleeting.png");
        EXPECT_TRUE(near(at(frame, 1, 1), Color4B::BLACK)) << handedToWorker;
        EXPECT_EQ(texture->getImage().getPixel(2, 2), Color4B::TRANSPARENT_BLACK) << handedToWorker;
        EXPECT_EQ(log.count("fleeting.png\" does not decode to its declared 6x4 pixels (cannot read"), 1u)
            << handedToWorker;
    }
}

TEST_F(TextureCacheTest, KeyedImagesReplaceAndRemove) {
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* first = cache.addImage(solidPicture(2, 2, Color4B::WHITE), "avatar:1");
    ASSERT_NE(first, nullptr);
    // The same key again: the new image takes the place of the old one and the count stays at 1.
    // The first pointer is not used after this, as the cache no longer holds that texture.
    Texture2D* second = cache.addImage(solidPicture(4, 4, Color4B::BLACK), "avatar:1");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(cache.getTextureForKey("avatar:1"), second);
    EXPECT_EQ(cache.getTextureCount(), 1u);
    EXPECT_EQ(cache.addImage(Image(), "empty"), nullptr);
    cache.removeTexture(second);
    EXPECT_EQ(cache.getTextureForKey("avatar:1"), nullptr);
}

TEST_F(TextureCacheTest, UnusedTexturesCanBeDropped) {
    savePicture("a.png", solidPicture(2, 2, Color4B::WHITE));
    savePicture("b.png", solidPicture(2, 2, Color4B::BLACK));
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* held = cache.addImage("a.png");
    // The test's own reference marks this texture as in use. It is given back at the very end,
    // after the lookup has been compared with it.
    held->retain();
    ASSERT_NE(cache.addImage("b.png"), nullptr);
    // The pool still holds references to textures handed out since it was last emptied. Without
    // this step b.png would count as used and survive the call below.
    AutoreleasePool::getInstance().clear(); // the end of the frame
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey("a.png"), held);
    EXPECT_EQ(cache.getTextureForKey("b.png"), nullptr);
    held->release();
}

} // namespace
} // namespace e2d::testing
