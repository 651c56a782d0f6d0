// The avatar cache keeps the first texture of an address and holds it.
#include "online/AvatarCache.h"

#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace {

using kt_game_skyrift::AvatarCache;

TEST(AvatarCache, TheFirstTextureOfAnAddressStaysAndIsHeld) {
    e2d::Image image;
    ASSERT_TRUE(image.initWithRawData(2, 2));
    e2d::Texture2D* one = e2d::Texture2D::createWithImage(image);
    e2d::Texture2D* two = e2d::Texture2D::createWithImage(image);
    // The count is read before the cache sees the texture, so the later checks measure only what
    // the cache adds and gives back, whatever creation itself left on the count.
    const unsigned before = one->getReferenceCount();
    AvatarCache::addAvatar("a", one);
    // A repeated add must leave the entry alone; if it replaced the texture, the lookup of "a"
    // would give two.
    AvatarCache::addAvatar("a", two);
    // A null texture is accepted, and its lookup then reads the same as that of an unknown
    // address.
    AvatarCache::addAvatar("b", nullptr);
    EXPECT_EQ(AvatarCache::getAvatar("a"), one);
    EXPECT_EQ(one->getReferenceCount(), before + 1) << "the cache holds its texture";
    EXPECT_EQ(AvatarCache::getAvatar("b"), nullptr);
    EXPECT_EQ(AvatarCache::getAvatar("unknown"), nullptr);
    AvatarCache::clear();
    EXPECT_EQ(AvatarCache::getAvatar("a"), nullptr);
    EXPECT_EQ(one->getReferenceCount(), before);
}

} // namespace
