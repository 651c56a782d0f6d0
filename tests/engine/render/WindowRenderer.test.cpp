// The window output, on SDL's dummy video driver (no display needed).
#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/render/RenderTestKit.h"
#include "engine/render/Renderer.h"

namespace e2d::testing {
namespace {

class WindowRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // The dummy driver is part of every SDL build: failing to get a window here is a fault.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("test", 0, 0, 240, 400, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        renderer_ = Renderer::createForWindow(window_);
        ASSERT_NE(renderer_, nullptr) << "no renderer for a dummy window";
    }
    void TearDown() override {
        renderer_.reset();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Image drawKept(float x1, float y1) {
        renderer_->keepNextFrame();
        renderer_->beginFrame(Color4B::BLACK);
        Quad q;
        q.bl = {Vec2(0, 0), Color4B::WHITE, Vec2()};
        q.br = {Vec2(x1, 0), Color4B::WHITE, Vec2()};
        q.tl = {Vec2(0, y1), Color4B::WHITE, Vec2()};
        q.tr = {Vec2(x1, y1), Color4B::WHITE, Vec2()};
        renderer_->drawQuad(nullptr, q, BlendFunc::ALPHA_NON_PREMULTIPLIED);
        renderer_->endFrame();
        Image frame;
        EXPECT_TRUE(renderer_->readPixels(frame));
        return frame;
    }

    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

TEST_F(WindowRendererTest, FillsAWindowOfTheDesignShapeAndKeepsAskedFrames) {
    EXPECT_EQ(renderer_->getOutputPixelSize(), Size(240, 400));
    Image frame = drawKept(240, 400); // the bottom-left quarter of the design area
    ASSERT_EQ(frame.getWidth(), 240);
    EXPECT_TRUE(near(frame.getPixel(10, 390), Color4B::WHITE));
    EXPECT_TRUE(near(frame.getPixel(130, 390), Color4B::BLACK));
    EXPECT_TRUE(near(frame.getPixel(10, 190), Color4B::BLACK));

    // A frame that was not asked for is not kept: the old one stays readable.
    renderer_->beginFrame(Color4B::WHITE);
    renderer_->endFrame();
    Image again;
    ASSERT_TRUE(renderer_->readPixels(again));
    EXPECT_TRUE(near(again.getPixel(130, 390), Color4B::BLACK));
}

// A window made wide keeps the design area's shape: 120 x 200 in the middle.
TEST_F(WindowRendererTest, FollowsAResizedWindow) {
    SDL_SetWindowSize(window_, 480, 200);
    Image frame = drawKept(480, 800);
    EXPECT_EQ(renderer_->getOutputPixelSize(), Size(480, 200));
    ASSERT_EQ(frame.getWidth(), 480);
    ASSERT_EQ(frame.getHeight(), 200);
    EXPECT_TRUE(near(frame.getPixel(185, 5), Color4B::WHITE));
    EXPECT_TRUE(near(frame.getPixel(295, 195), Color4B::WHITE));
    EXPECT_TRUE(near(frame.getPixel(470, 5), Color4B::BLACK)) << "a bar";
    EXPECT_TRUE(near(frame.getPixel(10, 100), Color4B::BLACK)) << "a bar";
}

} // namespace
} // namespace e2d::testing
