// Avatars: the download, the cache, the no-avatar picture for anything that
// is not a picture, and what the frame shows, read off a headless frame.
#include "online/Avatar.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "BridgeTestSupport.h"
#include "data/AppConst.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SpriteFrameCache.h"
#include "online/AvatarCache.h"
#include "support/LoopbackHttpServer.h"
#include "ui/PopupFixture.h"

namespace {

using e2d::test::LoopbackHttpServer;
using kt_game_skyrift::AppConst;
using kt_game_skyrift::Avatar;
using kt_game_skyrift::AvatarCache;

// Pictures are scaled to this width, so one of 160 is shown at 80 / 160 = 0.5, and the disc it is
// cut to reaches 40 points from the centre.
constexpr int MASK_WIDTH = 80;
// Where every avatar is placed. Pixel checks give their offsets from this point.
const e2d::Vec2 AT(240, 400);

std::string solidPng(int size, e2d::Color4B colour) {
    e2d::Image image;
    std::vector<uint8_t> pixels(static_cast<size_t>(size * size));
    EXPECT_TRUE(image.initWithRawData(size, size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.setPixel(x, y, colour);
    const std::vector<uint8_t> png = image.encodePNG();
    return std::string(png.begin(), png.end());
}

class AvatarTest : public popup_test::PopupFixture {
protected:
    // The cache is static and would carry pictures over into the next test, which could then be
    // served without a download.
    void TearDown() override { AvatarCache::clear(); }

    Avatar* show(const std::string& address) {
        Avatar* avatar = Avatar::create(address);
        EXPECT_NE(avatar, nullptr);
        avatar->setPosition(AT);
        // The avatar belongs to the screen from here on; the pointer handed back is good only
        // while it stays there.
        screen->addChild(avatar);
        return avatar;
    }
    void waitForPicture(const std::vector<Avatar*>& avatars) {
        // Each poll runs one frame, which lets finished downloads be taken in, and succeeds only
        // when every avatar listed has its picture.
        auto allBuilt = [&] {
            app->advance(1);
            for (Avatar* avatar : avatars)
                if (!avatar->getPicture()) return false;
            return true;
        };
        ASSERT_TRUE(bridge_test::drainUntil(allBuilt));
    }
    // The sprite inside the clipping node.
    static e2d::Sprite* pictureSprite(const Avatar& avatar) {
        // Needs a picture to be there already, so it is called after waitForPicture or for an
        // avatar served from the cache.
        return dynamic_cast<e2d::Sprite*>(avatar.getPicture()->getChildren().at(0));
    }
    static bool showsNoAvatar(const Avatar& avatar) {
        // Compares the frame object itself with the one the cache holds under that name, not the
        // pixels.
        return pictureSprite(avatar)->getSpriteFrame() ==
               e2d::SpriteFrameCache::getInstance().getSpriteFrameByName(AppConst::NO_AVATAR);
    }
    e2d::Image frame(const std::string& name) {
        const auto dir = std::filesystem::path(SKYRIFT_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        const std::string path = (dir / name).string();
        e2d::Image image;
        // The frame is written as a file and read back, so the checks see what was really drawn,
        // and the file stays behind for looking at.
        EXPECT_TRUE(app->saveFrame(path));
        EXPECT_TRUE(image.initWithImageFile(path));
        return image;
    }
    // Design point (y up) to the frame's pixel (rows from the top).
    static e2d::Color4B at(const e2d::Image& image, e2d::Vec2 offset) {
        // The image counts rows from the top, so y is turned over: an offset of (0, 30) reads
        // column 240 and row height - 430.
        return image.getPixel(static_cast<int>(AT.x + offset.x),
                              image.getHeight() - static_cast<int>(AT.y + offset.y));
    }
    static bool isRed(e2d::Color4B c) { return c.r > 200 && c.g < 60 && c.b < 60; }

    // Declared before the server whose handler reads it. Members are destroyed in reverse order,
    // so the server goes first.
    std::string wide = solidPng(2 * MASK_WIDTH, e2d::Color4B(255, 0, 0, 255));
    LoopbackHttpServer pictures{[this](const LoopbackHttpServer::Request& request) {
        if (request.path == "/avatar/wide.png") return LoopbackHttpServer::Reply{200, "image/png", wide};
        if (request.path == "/avatar/text.png")
            return LoopbackHttpServer::Reply{200, "image/png", "not a picture"};
        if (request.path == "/avatar/empty.png") return LoopbackHttpServer::Reply{200, "image/png", ""};
        // A genuine picture followed by three mebibytes of zeros, so what sets this reply apart
        // from the good one is its size.
        if (request.path == "/avatar/huge.png")
            return LoopbackHttpServer::Reply{200, "image/png", wide + std::string(3u << 20, '\0')};
        return LoopbackHttpServer::Reply{404, "text/plain", "no such avatar"};
    }};
};

TEST_F(AvatarTest, APictureTwiceTheMasksWidthIsShownAtHalfSizeInsideTheMask) {
    Avatar* avatar = show(pictures.url("/avatar/wide.png"));
    EXPECT_EQ(avatar->getPicture(), nullptr) << "only the frame until the download ends";
    waitForPicture({avatar});
    EXPECT_FLOAT_EQ(pictureSprite(*avatar)->getScale(), 0.5f);
    ASSERT_NE(AvatarCache::getAvatar(pictures.url("/avatar/wide.png")), nullptr);

    // The points are chosen around the 40-point disc: 30 lies inside, 55 lies outside but within
    // the 80 an unscaled picture would reach, and (36, 36) is about 51 from the centre, inside the
    // mask's square but outside the disc.
    const e2d::Image image = frame("avatar.png");
    EXPECT_TRUE(isRed(at(image, {0, 0})));
    EXPECT_TRUE(isRed(at(image, {0, 30})));
    EXPECT_TRUE(isRed(at(image, {-30, 0})));
    // Unscaled, the picture would reach 80 points out; at half size it stops at 40.
    EXPECT_FALSE(isRed(at(image, {55, 0})));
    EXPECT_FALSE(isRed(at(image, {0, -55})));
    // The mask's corners are opaque: the picture is cut to the disc.
    EXPECT_FALSE(isRed(at(image, {36, 36})));
}

TEST_F(AvatarTest, TheFirstDownloadIsCachedAndLaterAvatarsUseIt) {
    const std::string address = pictures.url("/avatar/wide.png");
    Avatar* first = show(address);
    Avatar* second = show(address);
    waitForPicture({first, second});
    EXPECT_EQ(pictures.requests().size(), 2u) << "both started before either ended, so both download";
    e2d::Texture2D* cached = AvatarCache::getAvatar(address);
    ASSERT_NE(cached, nullptr);
    const e2d::Texture2D* firstTexture = pictureSprite(*first)->getTexture();
    const e2d::Texture2D* secondTexture = pictureSprite(*second)->getTexture();
    EXPECT_NE(firstTexture, secondTexture);
    // Which of the two downloads ends up in the cache is not fixed, so either texture will do.
    EXPECT_TRUE(cached == firstTexture || cached == secondTexture);

    Avatar* third = show(address);
    ASSERT_NE(third->getPicture(), nullptr) << "a cached picture is shown at once";
    EXPECT_EQ(pictureSprite(*third)->getTexture(), cached);
    EXPECT_FLOAT_EQ(pictureSprite(*third)->getScale(), pictureSprite(*first)->getScale())
        << "from the cache at the mask's width too";
    // Still the two requests from before, so the third avatar caused no download.
    EXPECT_EQ(pictures.requests().size(), 2u);
}

TEST_F(AvatarTest, AnythingButAPictureShowsTheNoAvatarPictureAndCachesNothing) {
    // The cases range from replies marked as PNG without a picture in them, through a 404, no
    // address and a port with no server, to sources that are too long or never end.
    const std::string cases[] = {
        pictures.url("/avatar/text.png"),
        pictures.url("/avatar/empty.png"),
        pictures.url("/avatar/missing.png"),
        "",
        "http://127.0.0.1:1/avatar/unreachable.png",
        // A saved address the player cannot change until logging out must not bring the menu down.
        "file:///dev/zero",
        pictures.url("/avatar/huge.png"),
    };
    for (const std::string& address : cases) {
        SCOPED_TRACE(address);
        Avatar* avatar = show(address);
        waitForPicture({avatar});
        EXPECT_TRUE(showsNoAvatar(*avatar));
        EXPECT_EQ(AvatarCache::getAvatar(address), nullptr);
        // Taken off the screen so that avatars do not pile up on the same spot. The pointer must
        // not be used after this.
        avatar->removeFromParentAndCleanup(true);
    }
    Avatar* again = show(pictures.url("/avatar/text.png"));
    // A remembered failure would have shown the no-avatar picture at once; having none yet means a
    // new download is under way.
    EXPECT_EQ(again->getPicture(), nullptr) << "a failed address is tried again";
    waitForPicture({again});
}

} // namespace
