// The boss music follows the music setting, pauses with the pause button
// and stops when the layer is torn down.
#include "GameScenario.h"
#include "PopupQuery.h"
#include "data/AppConst.h"

namespace scenario {
namespace {

// Opens level 1-1 with the music setting on or off and asks the audio engine what is playing after
// each step. Both tests pause and resume through one helper, which keeps what it heard during the
// pause in a field, because the level is running again once it returns.
class Music : public GameScenario {
protected:
    void TearDown() override {
        // The setting is static and outlives the fixture, so the test that switches it off would
        // otherwise silence later ones.
        AppConst::hasMusic = true;
        GameScenario::TearDown();
    }

    static bool playing() { return e2d::AudioEngine::getInstance().isBackgroundMusicPlaying(); }

    void pauseWithTheButtonAndResume() {
        app->touchEnded(finger);
        app->tap(e2d::test::HeadlessApp::centerOf(*layer().pauseButton));
        ASSERT_EQ(manager().state, STATE_PAUSED);
        // Sampled between the two taps; after the resume tap it would describe the resumed level.
        pausedMusicPlaying = playing();
        PausePopup* popup = findPopup<PausePopup>(layer());
        ASSERT_NE(popup, nullptr);
        app->tap(e2d::test::HeadlessApp::centerOf(*popup->getResumeButton()));
        ASSERT_EQ(manager().state, STATE_PLAYING);
    }

    bool pausedMusicPlaying = false;
};

TEST_F(Music, BossMusicPausesWithThePauseButtonAndResumes) {
    AppConst::hasMusic = true;
    open(level(1, 1));
    EXPECT_TRUE(layer().bgmStarted);
    EXPECT_TRUE(playing());
    startPlaying();
    pauseWithTheButtonAndResume();
    EXPECT_FALSE(pausedMusicPlaying);
    EXPECT_TRUE(playing());

    app->pressBack();
    EXPECT_TRUE(playing()) << "a pause from the back key keeps the music";
    // Music is still playing under this popup, so the silence checked next comes from leaving, not
    // from the pause.
    findPopup<PausePopup>(layer())->exitClicked(nullptr, e2d::ui::Widget::TouchEventType::ENDED);
    EXPECT_FALSE(playing()) << "leaving the level stops it";
}

TEST_F(Music, WithTheMusicSettingOffNothingStartsEvenOnResume) {
    AppConst::hasMusic = false;
    open(level(1, 1));
    EXPECT_FALSE(layer().bgmStarted);
    EXPECT_FALSE(playing());
    startPlaying();
    pauseWithTheButtonAndResume();
    EXPECT_FALSE(playing());
    EXPECT_FALSE(layer().bgmStarted);
}

} // namespace
} // namespace scenario
