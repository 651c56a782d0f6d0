// HeadlessGameTest: the game's boot for a test that runs its screens headless.
//
// The engine without a window on the generated assets, the game's own search
// paths, silent audio, and a key-value store and writable folder of the
// test's own under build/<stores folder>/<suite>.<test>. Every log line of
// the test is kept, for the places where a log line is the only trace.
// Fixtures build on it and add the state their tests start from.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/AppDelegate.h"
#include "app/SceneManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "support/HeadlessApp.h"

namespace game_test {

inline std::vector<std::string>& capturedLog() {
    static std::vector<std::string> lines;
    return lines;
}

class HeadlessGameTest : public testing::Test {
protected:
    explicit HeadlessGameTest(std::string storesFolder) : storesFolder(std::move(storesFolder)) {}

    void SetUp() override {
        capturedLog().clear();
        e2d::setLogSink([](const std::string& line) { capturedLog().push_back(line); });
        app = std::make_unique<e2d::test::HeadlessApp>();
        e2d::FileUtils::getInstance().setSearchPaths(kt_game_skyrift::AppDelegate::searchPaths());
        kt_game_skyrift::SceneManager::getInstance(); // the screens' navigator, as at launch
        e2d::AudioEngine::useSilentBackend(true);
        freshStore();
    }

    void TearDown() override {
        app.reset();
        e2d::setLogSink(nullptr);
    }

    static bool logged(const std::string& text) {
        for (const std::string& line : capturedLog()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::unique_ptr<e2d::test::HeadlessApp> app;
    std::string storePath;
    std::string writableDir;

private:
    void freshStore() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        const std::filesystem::path dir = std::filesystem::path(SKYRIFT_BINARY_DIR) / storesFolder /
                                          (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        storePath = (dir / e2d::UserDefault::FILE_NAME).string();
        writableDir = dir.string() + "/";
        e2d::FileUtils::getInstance().setWritablePath(writableDir);
        e2d::UserDefault::resetInstanceForTesting();
        e2d::UserDefault::getInstance().setFilePath(storePath);
    }

    std::string storesFolder;
};

} // namespace game_test
