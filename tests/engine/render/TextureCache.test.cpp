#include "engine/render/TextureCache.h"

#include "engine/render/RenderTestKit.h"

namespace e2d::testing {
namespace {

using TextureCacheTest = RenderTest;

TEST_F(TextureCacheTest, OneTexturePerFileWhateverTheName) {
    std::string full = savePicture("ship.png", solidPicture(3, 2, Color4B::WHITE));
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* byName = cache.addImage("ship.png");
    ASSERT_NE(byName, nullptr);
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
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cache.addImage("missing.png"), nullptr);
        EXPECT_EQ(cache.addImage("broken.png"), nullptr);
    }
    EXPECT_EQ(log.count("\"missing.png\" not found"), 1u);
    EXPECT_EQ(log.count("broken.png\" cannot be decoded"), 1u);
    EXPECT_EQ(cache.addImage(""), nullptr);
}

TEST_F(TextureCacheTest, KeyedImagesReplaceAndRemove) {
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* first = cache.addImage(solidPicture(2, 2, Color4B::WHITE), "avatar:1");
    ASSERT_NE(first, nullptr);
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
    held->retain();
    ASSERT_NE(cache.addImage("b.png"), nullptr);
    AutoreleasePool::getInstance().clear(); // the end of the frame
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey("a.png"), held);
    EXPECT_EQ(cache.getTextureForKey("b.png"), nullptr);
    held->release();
}

} // namespace
} // namespace e2d::testing
