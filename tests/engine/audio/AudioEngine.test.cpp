#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <thread>

#include "../io/TestFolder.h"
#include "engine/io/FileUtils.h"

using e2d::AudioEngine;
using e2d::testing::LogCapture;
using e2d::testing::TestFolder;

namespace {

// A 16-bit stereo PCM WAV of `milliseconds` of a quiet square wave.
std::string writeWav(const TestFolder& folder, const std::string& name, int milliseconds) {
    const uint32_t rate = 44100, frames = rate * static_cast<uint32_t>(milliseconds) / 1000;
    const uint32_t dataBytes = frames * 4;
    std::string bytes;
    auto put32 = [&](uint32_t v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](uint16_t v) { bytes.append(reinterpret_cast<const char*>(&v), 2); };
    bytes += "RIFF";
    put32(36 + dataBytes);
    bytes += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(2);
    put32(rate);
    put32(rate * 4);
    put16(4);
    put16(16);
    bytes += "data";
    put32(dataBytes);
    for (uint32_t i = 0; i < frames; ++i) {
        const int16_t sample = (i / 50) % 2 ? 2000 : -2000;
        put16(static_cast<uint16_t>(sample));
        put16(static_cast<uint16_t>(sample));
    }
    return folder.write(name, bytes);
}

class SilentAudioTest : public ::testing::Test {
protected:
    void SetUp() override { AudioEngine::useSilentBackend(); }
    void TearDown() override { AudioEngine::getInstance().end(); }
    TestFolder folder;
};

TEST_F(SilentAudioTest, MusicStateFollowsTheCalls) {
    AudioEngine& audio = AudioEngine::getInstance();
    ASSERT_TRUE(audio.isSilent());
    const std::string music = writeWav(folder, "theme.wav", 10);
    struct Step {
        const char* label;
        std::function<void()> call;
        bool playing;
    };
    const std::vector<Step> steps = {
        {"initially", [] {}, false},
        {"resume before play", [&] { audio.resumeBackgroundMusic(); }, false},
        {"play", [&] { audio.playBackgroundMusic(music, true); }, true},
        {"pause", [&] { audio.pauseBackgroundMusic(); }, false},
        {"pause again", [&] { audio.pauseBackgroundMusic(); }, false},
        {"resume", [&] { audio.resumeBackgroundMusic(); }, true},
        {"stop", [&] { audio.stopBackgroundMusic(); }, false},
        {"resume after stop", [&] { audio.resumeBackgroundMusic(); }, false},
        {"play once", [&] { audio.playBackgroundMusic(music); }, true},
        {"play a missing file", [&] { audio.playBackgroundMusic("no-such-music.ogg"); }, false},
        {"preload and play",
         [&] {
             audio.preloadBackgroundMusic(music);
             audio.playBackgroundMusic(music, true);
         },
         true},
        {"end", [&] { audio.end(); }, false},
    };
    for (const Step& step : steps) {
        step.call();
        EXPECT_EQ(audio.isBackgroundMusicPlaying(), step.playing) << step.label;
    }
}

TEST_F(SilentAudioTest, EffectsGetDistinctIdsAndEveryCallIsHarmless) {
    AudioEngine& audio = AudioEngine::getInstance();
    const std::string effect = writeWav(folder, "shot.wav", 10);
    audio.preloadEffect(effect);
    const unsigned first = audio.playEffect(effect);
    const unsigned second = audio.playEffect(effect, true, 1.5f, -1, 0.5f);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    LogCapture log;
    EXPECT_EQ(audio.playEffect("missing.ogg"), 0u);
    EXPECT_TRUE(log.contains("missing.ogg"));
    audio.stopEffect(first);
    audio.stopEffect(0);
    audio.stopEffect(987654);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();
    audio.unloadEffect(effect);
    audio.unloadEffect("missing.ogg");
    audio.end();
    audio.stopEffect(second);
    EXPECT_NE(audio.playEffect(effect), 0u);
}

TEST_F(SilentAudioTest, ANameIsLookedUpOnceUntilTheSearchPathsChange) {
    AudioEngine& audio = AudioEngine::getInstance();
    e2d::FileUtils& files = e2d::FileUtils::getInstance();
    const std::vector<std::string> savedPaths = files.getSearchPaths();
    files.setSearchPaths({folder.path()});
    writeWav(folder, "blip.wav", 10);
    EXPECT_NE(audio.playEffect("blip.wav"), 0u);
    std::remove((folder / "blip.wav").c_str());
    // Still the path found the first time: the file system is not asked again.
    EXPECT_NE(audio.playEffect("blip.wav"), 0u);
    LogCapture log;
    EXPECT_EQ(audio.playEffect("gone.wav"), 0u);
    EXPECT_EQ(audio.playEffect("gone.wav"), 0u);
    const auto mentions = std::count_if(LogCapture::lines().begin(), LogCapture::lines().end(),
                                        [](const std::string& line) { return line.find("gone.wav") != std::string::npos; });
    EXPECT_EQ(mentions, 1) << "a miss is kept as well, and logged once";
    files.setSearchPaths({folder.path(), "."});
    EXPECT_EQ(audio.playEffect("blip.wav"), 0u) << "new search paths look the name up afresh";
    files.setSearchPaths(savedPaths);
}

TEST(AudioBackendChoiceTest, DummyDriverMeansSilent) {
    AudioEngine::useSilentBackend(false);
    AudioEngine& audio = AudioEngine::getInstance();
    audio.end();
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    const std::string savedValue = saved ? saved : "";
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(audio.isSilent());
    audio.end();
    if (saved) {
        ::setenv("SDL_AUDIODRIVER", savedValue.c_str(), 1);
    } else {
        ::unsetenv("SDL_AUDIODRIVER");
    }
    AudioEngine::useSilentBackend();
}

// Short of memory, what nothing plays goes; what plays or waits paused stays.
TEST_F(SilentAudioTest, ReleasingKeepsOnlyWhatPlaysOrWaits) {
    AudioEngine& audio = AudioEngine::getInstance();
    EXPECT_EQ(audio.releaseUnusedSounds(), 0u) << "nothing loaded yet";
    const std::string oneShot = writeWav(folder, "shot.wav", 10);
    const std::string loop = writeWav(folder, "engine.wav", 10);
    const std::string spare = writeWav(folder, "spare.wav", 10);
    const std::string music = writeWav(folder, "music.wav", 10);
    const std::string otherMusic = writeWav(folder, "other.wav", 10);
    audio.preloadEffect(spare);
    ASSERT_NE(audio.playEffect(oneShot), 0u);
    const unsigned looping = audio.playEffect(loop, true);
    audio.preloadBackgroundMusic(otherMusic);
    audio.playBackgroundMusic(music, true);
    audio.pauseBackgroundMusic();
    ASSERT_EQ(audio.getLoadedSoundCount(), 5u);

    EXPECT_EQ(audio.releaseUnusedSounds(), 3u) << "the one-shot, the spare and the other music";
    EXPECT_EQ(audio.getLoadedSoundCount(), 2u);
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "the paused music was kept";

    audio.stopEffect(looping);
    audio.stopBackgroundMusic();
    EXPECT_EQ(audio.releaseUnusedSounds(), 2u);
    EXPECT_EQ(audio.getLoadedSoundCount(), 0u);
}

// SDL's "disk" driver is a real device that writes the mix to a file, so the
// SDL_mixer backend runs here without sound hardware.
class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", (folder / "mix.raw").c_str(), 1);
        if (!sdlHasDriver("disk")) GTEST_SKIP() << "this SDL build has no disk audio driver";
        AudioEngine::useSilentBackend(false);
        AudioEngine::getInstance().end();
        // With the driver there, falling back to silence means the mixer backend failed to start.
        ASSERT_FALSE(AudioEngine::getInstance().isSilent()) << "the mixer backend did not open the disk device";
    }
    static bool sdlHasDriver(const char* name) {
        for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
            if (std::strcmp(SDL_GetAudioDriver(i), name) == 0) return true;
        }
        return false;
    }
    void TearDown() override {
        AudioEngine::getInstance().end();
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
        AudioEngine::useSilentBackend();
    }
    static bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    TestFolder folder;
};

TEST_F(MixerAudioTest, MusicPlaysPausesAndEndsOnTheDevice) {
    AudioEngine& audio = AudioEngine::getInstance();
    const std::string longMusic = writeWav(folder, "long.wav", 2000);
    // Long enough that a busy machine cannot let it end before the check right
    // after it starts; the device plays in real time.
    const std::string shortMusic = writeWav(folder, "short.wav", 500);
    audio.playBackgroundMusic(longMusic, true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    audio.playBackgroundMusic(shortMusic);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(waitUntil([&] { return !audio.isBackgroundMusicPlaying(); }, std::chrono::seconds(10)))
        << "a piece played once must stop counting as playing at its end";

    LogCapture log;
    const std::string broken = folder.write("broken.ogg", "not audio at all");
    audio.playBackgroundMusic(broken);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(log.contains("[audio] cannot load music"));
}

TEST_F(MixerAudioTest, EffectsPlayWithPitchPanAndGainAndStopById) {
    AudioEngine& audio = AudioEngine::getInstance();
    const std::string effect = writeWav(folder, "laser.wav", 500);
    audio.preloadEffect(effect);
    std::vector<unsigned> ids;
    for (float pitch : {1.0f, 0.5f, 2.0f, 1.37f, 0.0f, 10.0f}) {
        ids.push_back(audio.playEffect(effect, false, pitch, pitch - 1, 0.8f));
        EXPECT_NE(ids.back(), 0u) << "pitch " << pitch;
    }
    const unsigned looping = audio.playEffect(effect, true);
    EXPECT_NE(looping, 0u);
    audio.stopEffect(ids[0]);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();
    audio.unloadEffect(effect);
    EXPECT_NE(audio.playEffect(effect), 0u) << "an unloaded effect loads again on demand";
    LogCapture log;
    EXPECT_EQ(audio.playEffect(folder.write("bad.wav", "garbage")), 0u);
    EXPECT_TRUE(log.contains("[audio] cannot load effect"));
}

TEST_F(MixerAudioTest, ALimitedEffectPlaysAFewVoicesAndDropsTheRest) {
    AudioEngine& audio = AudioEngine::getInstance();
    // Long enough to be still sounding while the burst below is started.
    const std::string shot = writeWav(folder, "shot.wav", 2000);
    const std::string other = writeWav(folder, "other.wav", 2000);
    audio.setVoiceLimit(shot, 3);
    int started = 0;
    for (int i = 0; i < 8; ++i)
        started += audio.playEffect(shot) != 0 ? 1 : 0;
    EXPECT_EQ(started, 3);
    EXPECT_EQ(audio.peakVoices(shot), 3);
    EXPECT_NE(audio.playEffect(other), 0u) << "an effect without a limit is not held back by another's";
    EXPECT_NE(audio.playEffect(other), 0u);
    audio.stopAllEffects();
    EXPECT_NE(audio.playEffect(shot), 0u) << "stopped voices free their places";
    audio.setVoiceLimit(shot, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(audio.playEffect(shot), 0u) << "a lifted limit holds nothing back";
}

// On the device: an effect still sounding (even paused) and the current music
// keep their data; the rest is freed and loads again when next played.
TEST_F(MixerAudioTest, ReleasingFreesWhatNoChannelHolds) {
    AudioEngine& audio = AudioEngine::getInstance();
    const std::string idle = writeWav(folder, "idle.wav", 200);
    const std::string looping = writeWav(folder, "loop.wav", 200);
    const std::string music = writeWav(folder, "music.wav", 2000);
    const std::string otherMusic = writeWav(folder, "other.wav", 200);
    audio.preloadEffect(idle);
    const unsigned pitched = audio.playEffect(idle, false, 2.0f); // a copy of its own
    ASSERT_NE(pitched, 0u);
    ASSERT_NE(audio.playEffect(looping, true), 0u);
    audio.preloadBackgroundMusic(otherMusic);
    audio.playBackgroundMusic(music, true);
    audio.pauseAllEffects();
    audio.stopEffect(pitched);
    ASSERT_EQ(audio.getLoadedSoundCount(), 5u);

    EXPECT_EQ(audio.releaseUnusedSounds(), 3u) << "the idle effect, its copy and the other music";
    EXPECT_EQ(audio.getLoadedSoundCount(), 2u);
    audio.resumeAllEffects();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_NE(audio.playEffect(idle), 0u) << "a freed effect loads again on demand";
}

} // namespace
