// The game's pictures decode when a screen first draws them, or on a worker
// meanwhile, instead of while the loading screen is built. What the player sees must not change: the
// frames of a start, from the loading screen's first to the map's, are the
// same pixels as when every picture is decoded at once.
#include "ScreenJourney.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"

namespace scenario {
namespace {

class PicturesOnFirstUse : public ScreenJourney {
protected:
    void TearDown() override {
        e2d::TextureCache::getInstance().setDecoding(e2d::TextureCache::Decoding::IN_BACKGROUND);
        ScreenJourney::TearDown();
    }

    // A start from nothing: a new engine, store and caches.
    void restart(e2d::TextureCache::Decoding decoding) {
        ScreenJourney::TearDown();
        ScreenJourney::SetUp();
        e2d::SpriteFrameCache::getInstance().removeSpriteFrames();
        e2d::TextureCache::getInstance().removeAllTextures();
        e2d::TextureCache::getInstance().setDecoding(decoding);
        savedPlayer();
    }

    e2d::Image lastFrame() const {
        e2d::Image frame;
        e2d::Renderer* renderer = app->director().getRenderer();
        EXPECT_TRUE(renderer && renderer->readPixels(frame));
        return frame;
    }

    static bool sheetDecoded(const char* frameName) {
        e2d::SpriteFrame* frame = e2d::SpriteFrameCache::getInstance().findSpriteFrame(frameName);
        return frame && frame->getTexture()->isDecoded();
    }

    // The loading screen's first frame, the bar half way, the menu's first
    // frame and the map's.
    std::vector<e2d::Image> framesOfAStart() {
        std::vector<e2d::Image> frames;
        launch();
        app->advance(1);
        frames.push_back(lastFrame());
        app->advance(59);
        frames.push_back(lastFrame());
        EXPECT_TRUE(runUntil(3 * FRAMES_PER_SECOND, [&] { return menuLayer() != nullptr; }));
        app->advance(1);
        frames.push_back(lastFrame());
        tap(menuLayer() ? menuLayer()->getStartButton() : nullptr);
        app->advance(1);
        EXPECT_NE(mapLayer(), nullptr);
        frames.push_back(lastFrame());
        return frames;
    }

    static size_t differingPixels(const e2d::Image& a, const e2d::Image& b) {
        if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight()) return SIZE_MAX;
        size_t differing = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                differing += !(a.getPixel(x, y) == b.getPixel(x, y));
        return differing;
    }
};

TEST_F(PicturesOnFirstUse, TheFramesOfAStartAreThoseOfDecodingEverythingAtOnce) {
    using Decoding = e2d::TextureCache::Decoding;
    restart(Decoding::AT_ONCE);
    const std::vector<e2d::Image> eager = framesOfAStart();
    const char* moments[] = {"loading, first frame", "loading at 50 %", "menu", "map"};
    ASSERT_EQ(eager.size(), std::size(moments));
    EXPECT_GT(differingPixels(eager[0], eager[2]), 10000u) << "the captures follow the screens";
    for (Decoding late : {Decoding::ON_FIRST_USE, Decoding::IN_BACKGROUND}) {
        restart(late);
        const std::vector<e2d::Image> frames = framesOfAStart();
        ASSERT_EQ(frames.size(), eager.size());
        for (size_t i = 0; i < eager.size(); ++i) {
            EXPECT_FALSE(eager[i].isEmpty()) << moments[i];
            EXPECT_EQ(differingPixels(eager[i], frames[i]), 0u)
                << moments[i] << ", mode " << static_cast<int>(late);
        }
    }
}

// What the start saves: the sheets are read with the loading screen, their
// pictures only when the menu shows one of their frames.
TEST_F(PicturesOnFirstUse, TheLoadingScreenDecodesNoSheet) {
    restart(e2d::TextureCache::Decoding::ON_FIRST_USE);
    launch();
    app->advance(1);
    ASSERT_NE(e2d::SpriteFrameCache::getInstance().findSpriteFrame(AppConst::BTN_START_NORMAL), nullptr);
    EXPECT_FALSE(sheetDecoded(AppConst::BTN_START_NORMAL));
    EXPECT_FALSE(sheetDecoded(AppConst::BULLET_TEXTURE_SIMPLE_1));
    ASSERT_TRUE(runUntil(3 * FRAMES_PER_SECOND, [&] { return menuLayer() != nullptr; }));
    app->advance(1);
    EXPECT_TRUE(sheetDecoded(AppConst::BTN_START_NORMAL));
    EXPECT_FALSE(sheetDecoded(AppConst::BULLET_TEXTURE_SIMPLE_1)) << "no bullet on the menu";
}

} // namespace
} // namespace scenario
