// The game on a phone: a level steered by fingers alone, and what the game
// does when the system takes it away, brings it back, runs short of memory or
// ends it. The events go through SDL's queue to the engine's pointer and
// lifecycle, as the window loop hands them over.
#include <fstream>
#include <regex>
#include <sstream>

#include "GameScenario.h"
#include "PopupQuery.h"
#include "data/AppConst.h"
#include "app/AppDelegate.h"
#include "engine/app/AppLifecycle.h"
#include "engine/app/PointerTouch.h"
#include "engine/render/TextureCache.h"
#include "game/PausePopup.h"
#include "support/SdlEvents.h"

namespace scenario {
namespace {

using e2d::test::appEvent;
using e2d::test::fingerEvent;

// A design point as the fraction of the window a finger reports.
SDL_Event fingerAt(Uint32 type, const e2d::Vec2& point, SDL_FingerID id = 1) {
    return fingerEvent(type, point.x / 480, 1 - point.y / 800, id);
}

class PhoneLifecycle : public GameScenario {
protected:
    void SetUp() override {
        GameScenario::SetUp();
        AppConst::hasMusic = true;
    }

    void send(const std::vector<SDL_Event>& events) {
        e2d::test::sendThroughQueue(events, [this](const SDL_Event& event) {
            if (!pointer.handle(event)) lifecycle.handle(event);
        });
    }

    // The level past the boss's entry, with a finger down so play runs at full speed.
    void playWithAFinger() {
        open(level(1, 1));
        send({fingerAt(SDL_FINGERDOWN, fingerHome())});
        app->advance(2 * FRAMES_PER_SECOND + 1);
        ASSERT_EQ(manager().state, STATE_PLAYING);
    }

    // The value the store file on disk holds for `key`, "" when it has none.
    std::string storedOnDisk(const std::string& key) const {
        std::ifstream file(storePath);
        std::stringstream text;
        text << file.rdbuf();
        std::smatch found;
        const std::regex entry("key=\"" + key + "\" type=\"[a-z]+\" value=\"([^\"]*)\"");
        const std::string body = text.str();
        return std::regex_search(body, found, entry) ? found[1].str() : "";
    }

    AppDelegate game;
    e2d::AppLifecycle lifecycle{game};
    e2d::PointerTouch pointer;
};

TEST_F(PhoneLifecycle, ALevelIsSteeredByFingersAlone) {
    playWithAFinger();
    const e2d::Vec2 start = craft().getPosition();
    // Two moves in one frame: the second has no time difference, so no speed push.
    const e2d::Vec2 to = fingerHome() + e2d::Vec2(-48, 40);
    send({fingerAt(SDL_FINGERMOTION, fingerHome()), fingerAt(SDL_FINGERMOTION, to)});
    EXPECT_NEAR(craft().getPositionX(), start.x - 48, 0.01f);
    EXPECT_NEAR(craft().getPositionY(), start.y + 40, 0.01f);

    // A second finger does not steer, and lifting it does not slow the game.
    const e2d::Vec2 held = craft().getPosition();
    send({fingerAt(SDL_FINGERDOWN, {400, 600}, 2), fingerAt(SDL_FINGERMOTION, {300, 500}, 2),
          fingerAt(SDL_FINGERUP, {300, 500}, 2)});
    EXPECT_EQ(craft().getPosition(), held);
    EXPECT_FALSE(layer().dimLayer->isVisible());

    // A few seconds of play with the finger sweeping left and right.
    e2d::Vec2 at = to;
    for (int frame = 0; frame < 3 * FRAMES_PER_SECOND; ++frame) {
        at.x += frame % 120 < 60 ? 1.5f : -1.5f;
        send({fingerAt(SDL_FINGERMOTION, at)});
        app->advance(1);
    }
    EXPECT_EQ(manager().state, STATE_PLAYING);
    EXPECT_NE(craft().getPosition(), held);

    // Lifting the steering finger is slow mode, as a lifted finger always is.
    send({fingerAt(SDL_FINGERUP, at)});
    EXPECT_TRUE(layer().dimLayer->isVisible());
    EXPECT_FALSE(layer().touching);
}

TEST_F(PhoneLifecycle, TheBackgroundPausesAndSavesAndTheForegroundWaitsForThePlayer) {
    playWithAFinger();
    e2d::AudioEngine& audio = e2d::AudioEngine::getInstance();
    ASSERT_TRUE(audio.isBackgroundMusicPlaying());
    // Gold the store holds but has not written yet.
    UserInfo* profile = UserInfo::getInstance();
    profile->gold += 77;
    profile->saveGold(false);
    const std::string goldKey = "Key_SR_Guest_Gold";
    ASSERT_NE(storedOnDisk(goldKey), std::to_string(profile->gold));

    send({appEvent(SDL_APP_WILLENTERBACKGROUND), appEvent(SDL_APP_DIDENTERBACKGROUND)});
    EXPECT_EQ(manager().state, STATE_PAUSED);
    EXPECT_EQ(countPopups<PausePopup>(layer()), 1);
    EXPECT_FALSE(app->director().isAnimating());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(storedOnDisk(goldKey), std::to_string(profile->gold)) << "the store on disk has the gold";

    const int turn = manager().turn;
    app->advance(30);
    EXPECT_EQ(manager().turn, turn) << "nothing runs in the background";

    send({appEvent(SDL_APP_WILLENTERFOREGROUND), appEvent(SDL_APP_DIDENTERFOREGROUND)});
    EXPECT_TRUE(app->director().isAnimating());
    app->advance(30);
    EXPECT_EQ(manager().state, STATE_PAUSED) << "the level waits under its popup";
    EXPECT_EQ(manager().turn, turn);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "the paused level's music waits with it";

    PausePopup* popup = findPopup<PausePopup>(layer());
    ASSERT_NE(popup, nullptr);
    app->tap(e2d::test::HeadlessApp::centerOf(*popup->getResumeButton()));
    EXPECT_EQ(manager().state, STATE_PLAYING);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    app->advance(2);
    EXPECT_GT(manager().turn, turn);
}

// Away from a level (the map, the menu) the music that was playing comes back with the app.
TEST_F(PhoneLifecycle, MusicPlayingOutsideALevelComesBackWithTheApp) {
    e2d::AudioEngine& audio = e2d::AudioEngine::getInstance();
    SceneManager::getInstance()->showMapScene();
    app->director().applyPendingScene();
    audio.playBackgroundMusic(AppConst::SOUND_BGM, true);
    send({appEvent(SDL_APP_WILLENTERBACKGROUND)});
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    send({appEvent(SDL_APP_DIDENTERFOREGROUND)});
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(PhoneLifecycle, LowMemoryLetsGoOfWhatNoScreenUses) {
    playWithAFinger();
    e2d::TextureCache& textures = e2d::TextureCache::getInstance();
    e2d::AudioEngine& audio = e2d::AudioEngine::getInstance();
    // A picture of another screen, and an effect that has played out.
    ASSERT_NE(textures.addImage("bg_shop.png"), nullptr);
    const std::string shopPicture = e2d::FileUtils::getInstance().fullPathForFilename("bg_shop.png");
    ASSERT_NE(audio.playEffect(AppConst::SOUND_COINS_DROP), 0u);
    app->advance(1); // the frame's end lets go of the new texture's autorelease
    const size_t texturesBefore = textures.getTextureCount();
    ASSERT_GE(audio.getLoadedSoundCount(), 2u);

    send({appEvent(SDL_APP_LOWMEMORY)});
    EXPECT_EQ(textures.getTextureForKey(shopPicture), nullptr);
    EXPECT_LT(textures.getTextureCount(), texturesBefore);
    EXPECT_EQ(audio.getLoadedSoundCount(), 1u) << "the level's music stays loaded";
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    // What the level shows is still there: it keeps playing and drawing.
    app->advance(10);
    EXPECT_EQ(manager().state, STATE_PLAYING);
    EXPECT_GT(textures.getTextureCount(), 0u);
    EXPECT_TRUE(logged("low memory:"));
}

TEST_F(PhoneLifecycle, TheSystemEndingTheAppWritesTheStore) {
    playWithAFinger();
    UserInfo* profile = UserInfo::getInstance();
    profile->gold += 5;
    profile->saveGold(false);
    send({appEvent(SDL_APP_TERMINATING)});
    EXPECT_EQ(storedOnDisk("Key_SR_Guest_Gold"), std::to_string(profile->gold));
}

} // namespace
} // namespace scenario
