/*
 * Exercises the gate that decides whether a touch point reaches the engine, using a 480 by 800
 * screen. A began or moved point off that screen is refused with a log line, while an ended or
 * cancelled one is let through after its point has been put right. Because admit may rewrite the
 * point it is given, tests check the point as well as the result. The fixture supplies a finger
 * last seen at (100, 200) and a capture of the log.
 */
#include "engine/event/TouchFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/event/Touch.h"
#include "engine/io/TestFolder.h"

namespace e2d {
namespace {

constexpr Size SCREEN{480, 800};
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
constexpr float INFINITE = std::numeric_limits<float>::infinity();

TEST(TouchFilter, OnlyFinitePointsOnTheScreenAreTouches) {
    struct Case {
        Vec2 point;
        bool onScreen;
    };
    // Both edges count as on the screen: x = 480 passes and 480.01 does not.
    const Case cases[] = {
        {{240, 400}, true},         {{0, 0}, true},
        {{480, 800}, true},         {{-0.01f, 400}, false},
        {{480.01f, 400}, false},    {{240, -1}, false},
        {{240, 800.5f}, false},     {{NOT_A_NUMBER, 1}, false},
        {{1, NOT_A_NUMBER}, false}, {{INFINITE, 1}, false},
        {{1, -INFINITE}, false},    {{1e30f, 1}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TouchFilter::isOnScreen(c.point, SCREEN), c.onScreen) << c.point.x << "," << c.point.y;
}

class TouchFilterAdmit : public ::testing::Test {
protected:
    void SetUp() override { finger->setTouchInfo(0, 100, 200); }
    void TearDown() override { finger->release(); }
    testing::LogCapture log;
    // A reference, not a copy, so its size follows each line logged during the test.
    const std::vector<std::string>& lines = testing::LogCapture::lines();
    Touch* finger = new Touch();
};

TEST_F(TouchFilterAdmit, BeganAndMovedOffTheScreenAreDroppedWithALogLine) {
    for (EventTouch::EventCode code : {EventTouch::EventCode::BEGAN, EventTouch::EventCode::MOVED}) {
        Vec2 point(NOT_A_NUMBER, 300);
        EXPECT_FALSE(TouchFilter::admit(code, point, finger, SCREEN));
        Vec2 offScreen(240, 900);
        EXPECT_FALSE(TouchFilter::admit(code, offScreen, finger, SCREEN));
    }
    // Two event codes times two bad points give four lines.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("[touch]"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("refused"), std::string::npos) << lines[0];
}

TEST_F(TouchFilterAdmit, AFingerLiftedOffTheScreenIsStillLetGoAtItsLastLocation) {
    for (EventTouch::EventCode code : {EventTouch::EventCode::ENDED, EventTouch::EventCode::CANCELLED}) {
        Vec2 point(INFINITE, 300);
        EXPECT_TRUE(TouchFilter::admit(code, point, finger, SCREEN));
        EXPECT_EQ(point, Vec2(100, 200));
    }
    // With no finger there is no last location to fall back on, so the test asks only for some
    // point on the screen.
    Vec2 withoutFinger(NOT_A_NUMBER, NOT_A_NUMBER);
    EXPECT_TRUE(TouchFilter::admit(EventTouch::EventCode::ENDED, withoutFinger, nullptr, SCREEN));
    EXPECT_TRUE(TouchFilter::isOnScreen(withoutFinger, SCREEN));
    // Two lines come from the loop and one from the call without a finger.
    EXPECT_EQ(lines.size(), 3u);
}

TEST_F(TouchFilterAdmit, PointsOnTheScreenPassUntouchedAndUnlogged) {
    Vec2 point(479.5f, 0.25f);
    EXPECT_TRUE(TouchFilter::admit(EventTouch::EventCode::MOVED, point, finger, SCREEN));
    EXPECT_EQ(point, Vec2(479.5f, 0.25f));
    EXPECT_TRUE(lines.empty());
}

} // namespace
} // namespace e2d
