// The share buttons of a won level capture the screen and hand the picture
// on: to Facebook with the game's page, or to Google+. On the desktop both
// land in the writable folder's share folder.
#include <filesystem>

#include "GameScenario.h"
#include "PopupQuery.h"
#include "engine/app/ScreenCapture.h"

namespace scenario {
namespace {

// Wins a level quickly, then presses the result popup's share buttons and checks the files and log
// lines they leave. Both tests start from the same helper, which plays to the end and hands back
// the popup. A further test calls the capture callbacks directly to reach the failure path.
class ResultSharing : public GameScenario {
protected:
    ResultPopup* winAndWaitForThePopup() {
        startPlaying();
        // With 10 hit points left the fight ends early, well inside the limit of 30 * 60 = 1800
        // frames.
        boss().hp = 10;
        hud().setBossHP(10);
        const bool ended = runUntil(30 * FRAMES_PER_SECOND, [&] {
            // Steering stops once the state leaves playing; the finger stays down until the level
            // has ended.
            if (manager().state == STATE_PLAYING) {
                steerTo(e2d::Vec2(boss().getPositionX(), VisibleRect::bottom().y + 120));
            }
            return manager().state == STATE_ENDED;
        });
        // EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value.
        // Callers check the pointer for null instead.
        EXPECT_TRUE(ended && manager().isWin);
        app->touchEnded(finger);
        app->advanceSeconds(3.6f);
        return findPopup<ResultPopup>(layer());
    }
};

TEST_F(ResultSharing, EachShareButtonCapturesTheScreenSharesItAndStaysOnTheResult) {
    open(level(1, 1));
    ResultPopup* popup = winAndWaitForThePopup();
    ASSERT_NE(popup, nullptr);
    const std::string path = e2d::ScreenCapture::fullPathFor(ResultPopup::SCREENSHOT_FILE);
    // `rfind` from position 0 matches only at the start, so this tests for a prefix.
    ASSERT_EQ(path.rfind(writableDir, 0), 0u) << path;

    app->tap(e2d::test::HeadlessApp::centerOf(*popup->getFacebookButton()));
    app->advance(4);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(logged("afterCaptured " + path));
    EXPECT_TRUE(std::filesystem::exists(writableDir + "shares/facebook_photo.png"));
    EXPECT_TRUE(logged("================== Share FB succ"));
    EXPECT_EQ(findPopup<ResultPopup>(layer()), popup) << "sharing does not leave the result";

    // The first capture and its log lines must go, or the same checks below would pass on what the
    // Facebook button left.
    std::filesystem::remove(path);
    capturedLog().clear();
    app->tap(e2d::test::HeadlessApp::centerOf(*popup->getGoogleButton()));
    app->advance(4);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(logged("afterCaptured " + path));
    EXPECT_TRUE(std::filesystem::exists(writableDir + "shares/google_photo.png"));
}

TEST_F(ResultSharing, AFailedCaptureIsLoggedAndSharesNothing) {
    open(level(1, 1));
    ResultPopup* popup = winAndWaitForThePopup();
    ASSERT_NE(popup, nullptr);
    popup->afterCapturedFacebook(false, "");
    popup->afterCapturedGoogle(false, "");
    EXPECT_TRUE(logged("Capture screen failed."));
    EXPECT_FALSE(logged("afterCaptured"));
}

} // namespace
} // namespace scenario
