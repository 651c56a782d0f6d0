// UiFixture: a headless app with a running scene, solid-colour pictures
// registered as sheet frames, and a read-back of the last drawn frame.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/app/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/HeadlessApp.h"

namespace e2d::test {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = app_.runScene(Scene::create());
    }

    void TearDown() override {
        SpriteFrameCache::getInstance().removeSpriteFrames();
    }

    // A frame `name` of w x h pixels of one colour, for PLIST pictures.
    static std::string solidFrame(const std::string& name, int w, int h, const Color4B& color) {
        Image image;
        EXPECT_TRUE(image.initWithRawData(w, h));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                image.setPixel(x, y, color);
            }
        }
        Texture2D* texture = Texture2D::createWithImage(image);
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(0, 0, static_cast<float>(w),
                                                                          static_cast<float>(h)));
        SpriteFrameCache::getInstance().addSpriteFrame(frame, name);
        return name;
    }

    // Draws one frame and returns its pixels (rows from the top).
    Image drawFrame() {
        app_.advance(1);
        Image image;
        Renderer* renderer = app_.director().getRenderer();
        EXPECT_NE(renderer, nullptr);
        if (renderer) {
            EXPECT_TRUE(renderer->readPixels(image));
        }
        return image;
    }

    // The pixel at design point (x, y) (y up) of a frame read back.
    static Color4B pixelAt(const Image& image, float x, float y) {
        return image.getPixel(static_cast<int>(x), image.getHeight() - 1 - static_cast<int>(y));
    }

    HeadlessApp app_;
    Scene* scene_ = nullptr;
};

} // namespace e2d::test
