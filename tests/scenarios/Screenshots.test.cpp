// Pictures of the game screen at the moments a player sees most: a fight in
// progress, slow mode, the pause popup and both result popups. Each is
// (and the two explosions) written into the build folder for a person to look at; the test checks
// that the frame was drawn and written.
#include <filesystem>

#include "GameScenario.h"
#include "PopupQuery.h"

namespace scenario {
namespace {

class Screenshots : public GameScenario {
protected:
    void save(const std::string& name) {
        const std::filesystem::path dir = std::filesystem::path(SKYRIFT_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        const std::string path = (dir / name).string();
        ASSERT_TRUE(app->saveFrame(path));
        EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;
    }

    void fightFor(float seconds) {
        const int frames = static_cast<int>(seconds * FRAMES_PER_SECOND);
        for (int i = 0; i < frames && manager().state == STATE_PLAYING; ++i) {
            // Weave under the boss so shots, bullets and the craft all show.
            const float sway = 60.0f * std::sin(static_cast<float>(i) / 40.0f);
            steerTo(e2d::Vec2(boss().getPositionX() + sway, VisibleRect::bottom().y + 150));
            app->advance(1);
        }
    }
};

TEST_F(Screenshots, FightSlowModeAndPause) {
    open(level(1, 1));
    startPlaying();
    craft().hp = 1000000;
    hud().setCraftHP(craft().hp);
    fightFor(6.0f);
    save("fight.png");

    app->touchEnded(finger);
    app->advanceSeconds(1.0f);
    save("slow_mode.png");

    app->tap(e2d::test::HeadlessApp::centerOf(*layer().pauseButton));
    ASSERT_NE(findPopup<PausePopup>(layer()), nullptr);
    app->advance(1);
    save("pause_popup.png");
}

TEST_F(Screenshots, WinPopup) {
    open(level(1, 1));
    startPlaying();
    craft().hp = 1000000;
    hud().setCraftHP(craft().hp);
    boss().hp = 300;
    hud().setBossHP(1200);
    ASSERT_TRUE(runUntil(60 * FRAMES_PER_SECOND, [&] {
        if (manager().state == STATE_PLAYING) {
            steerTo(e2d::Vec2(boss().getPositionX(), VisibleRect::bottom().y + 150));
        }
        return manager().state == STATE_ENDED;
    }));
    app->touchEnded(finger);
    app->advanceSeconds(0.4f);
    save("boss_explosion.png");
    app->advanceSeconds(3.6f);
    ASSERT_NE(findPopup<ResultPopup>(layer()), nullptr);
    save("result_win.png");
}

TEST_F(Screenshots, LossPopup) {
    open(level(1, 1));
    startPlaying();
    boss().hp = 1000000;
    hud().setBossHP(boss().hp);
    craft().hp = 20;
    hud().setCraftHP(100);
    ASSERT_TRUE(runUntil(120 * FRAMES_PER_SECOND, [&] { return manager().state == STATE_ENDED; }));
    app->touchEnded(finger);
    app->advanceSeconds(0.3f);
    save("craft_explosion.png");
    app->advanceSeconds(3.7f);
    ASSERT_NE(findPopup<ResultPopup>(layer()), nullptr);
    save("result_loss.png");
}

} // namespace
} // namespace scenario
