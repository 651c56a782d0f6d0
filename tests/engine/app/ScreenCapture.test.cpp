/*
 * Asks for screen captures and checks both the PNG written and the callback's report. A request
 * only waits: the picture is taken when the next frame is drawn, so each test must advance the app
 * before it looks at the result. Relative names are resolved against the writable folder, which
 * the fixture points at a folder of its own. Failures come back through the same callback, with a
 * log line besides.
 */
#include "engine/app/ScreenCapture.h"

#include "engine/app/Director.h"
#include "engine/render/RenderTestKit.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessApp.h"

namespace e2d::testing {
namespace {

class ScreenCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path belongs to a shared FileUtils instance, so it is kept here and put back in
        // TearDown, before folder_ is destroyed.
        previousWritable_ = FileUtils::getInstance().getWritablePath();
        FileUtils::getInstance().setWritablePath(folder_.path());
        Scene* scene = Scene::create();
        // Only the lower half is blue, so a picture saved upside down would be noticed.
        LayerColor* lower = LayerColor::create(Color4B(0, 0, 255, 255), 480, 400);
        scene->addChild(lower);
        app_.runScene(scene);
    }
    void TearDown() override { FileUtils::getInstance().setWritablePath(previousWritable_); }

    TestFolder folder_;
    test::HeadlessApp app_{""};
    std::string previousWritable_;
};

TEST_F(ScreenCaptureTest, WritesTheNextDrawnFrameIntoTheWritableFolder) {
    int calls = 0;
    bool succeeded = false;
    std::string path;
    ScreenCapture::captureScreen(
        [&](bool ok, const std::string& fullPath) {
            ++calls;
            succeeded = ok;
            path = fullPath;
        },
        "screenshot.png");
    // The callback must not run inside captureScreen itself.
    EXPECT_EQ(calls, 0) << "nothing is drawn until the next frame";
    app_.advance(1);
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(path, folder_ / "screenshot.png");

    Image saved, drawn;
    ASSERT_TRUE(saved.initWithImageFile(path));
    // Read before the app advances again, so it is the same frame that was saved.
    ASSERT_TRUE(Director::getInstance()->getRenderer()->readPixels(drawn));
    ASSERT_EQ(saved.getWidth(), 480);
    ASSERT_EQ(saved.getHeight(), 800);
    EXPECT_EQ(saved.getDataLen(), drawn.getDataLen());
    // PNG is lossless, so the bytes must match exactly.
    EXPECT_TRUE(std::equal(drawn.getData(), drawn.getData() + drawn.getDataLen(), saved.getData()));
    // Image rows count from the top: row 790 is near the bottom, inside the blue layer, and row 10
    // is in the bare upper half.
    EXPECT_TRUE(near(saved.getPixel(10, 790), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(near(saved.getPixel(10, 10), Color4B::BLACK));

    app_.advance(2);
    EXPECT_EQ(calls, 1) << "one capture per request";
}

TEST_F(ScreenCaptureTest, FailuresReachTheCallback) {
    struct Case {
        const char* name;
        std::string fileName;
    } cases[] = {{"no name", ""}, {"not a PNG", "shot.bmp"}, {"unwritable", "/proc/forbidden/shot.png"}};
    for (const Case& c : cases) {
        LogCounter log;
        int calls = 0;
        // Starts as true, so only the callback can make it false.
        bool succeeded = true;
        ScreenCapture::captureScreen(
            [&](bool ok, const std::string&) {
                ++calls;
                succeeded = ok;
            },
            c.fileName);
        // One frame is drawn before checking, so a failure found only while saving is counted too.
        app_.advance(1);
        EXPECT_EQ(calls, 1) << c.name;
        EXPECT_FALSE(succeeded) << c.name;
        EXPECT_GE(log.count("capture"), 1u) << c.name;
    }
}

} // namespace
} // namespace e2d::testing
