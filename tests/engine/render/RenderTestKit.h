// Helpers for the drawing tests: pictures made in memory and saved to a
// temporary folder, a headless renderer, drawing one node tree into a frame
// and reading pixels back in design coordinates (y up).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TestFolder.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrameCache.h"

namespace e2d::testing {

inline Image makePicture(int width, int height, const std::function<Color4B(int x, int y)>& colorAt) {
    Image image;
    EXPECT_TRUE(image.initWithRawData(width, height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, colorAt(x, y));
    }
    return image;
}

inline Image solidPicture(int width, int height, const Color4B& color) {
    return makePicture(width, height, [&](int, int) { return color; });
}

// The PNG of `image` with its header sound and its pixel data not: one byte
// of the compressed rows flipped, so that only decoding finds out.
inline std::string damagedPng(const Image& image) {
    const std::vector<uint8_t> png = image.encodePNG();
    std::string bytes(png.begin(), png.end());
    const size_t idat = bytes.find("IDAT");
    EXPECT_NE(idat, std::string::npos);
    if (idat != std::string::npos) bytes[idat + 8] = static_cast<char>(bytes[idat + 8] ^ 0x5a);
    return bytes;
}

// Lines logged while alive, counted by a fragment they contain.
class LogCounter : public LogCapture {
public:
    size_t count(const std::string& fragment) const {
        size_t n = 0;
        for (const std::string& line : lines())
            n += line.find(fragment) != std::string::npos;
        return n;
    }
};

// A temporary resource root with fresh texture and frame caches.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer_ = Renderer::createHeadless();
        ASSERT_NE(renderer_, nullptr);
        previousRoot_ = FileUtils::getInstance().getResourceRoot();
        previousPaths_ = FileUtils::getInstance().getSearchPaths();
        FileUtils::getInstance().setResourceRoot(folder_.path());
        FileUtils::getInstance().setSearchPaths({""});
        TextureCache::getInstance().removeAllTextures();
        SpriteFrameCache::getInstance().removeSpriteFrames();
    }
    void TearDown() override {
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
        FileUtils::getInstance().setResourceRoot(previousRoot_);
        FileUtils::getInstance().setSearchPaths(previousPaths_);
    }

    std::string savePicture(const std::string& name, const Image& image) {
        std::string path = folder_ / name;
        EXPECT_TRUE(image.saveToFile(path)) << path;
        return path;
    }

    // One frame with only `root` in it, on a black background.
    Image drawFrame(Node* root, const Color4B& clear = Color4B::BLACK) {
        renderer_->beginFrame(clear);
        if (root) root->visit(*renderer_, AffineTransform::identity(), true);
        renderer_->endFrame();
        Image frame;
        EXPECT_TRUE(renderer_->readPixels(frame));
        return frame;
    }

    // The pixel covering design point (x, y), y going up from the bottom.
    static Color4B at(const Image& frame, float x, float y) {
        return frame.getPixel(static_cast<int>(x), frame.getHeight() - 1 - static_cast<int>(y));
    }

    TestFolder folder_;
    std::unique_ptr<Renderer> renderer_;
    std::string previousRoot_;
    std::vector<std::string> previousPaths_;
};

// For scanning many pixels; near() below is for assertions with a message.
inline bool closeTo(const Color4B& actual, const Color4B& expected, int tolerance = 2) {
    auto off = [&](int a, int b) { return a - b > tolerance || b - a > tolerance; };
    return !(off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
             off(actual.a, expected.a));
}

inline ::testing::AssertionResult near(const Color4B& actual, const Color4B& expected, int tolerance = 2) {
    if (!closeTo(actual, expected, tolerance)) {
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ","
               << int(actual.a) << ") expected (" << int(expected.r) << "," << int(expected.g) << ","
               << int(expected.b) << "," << int(expected.a) << ")";
    }
    return ::testing::AssertionSuccess();
}

} // namespace e2d::testing
