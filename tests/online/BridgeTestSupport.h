// Shared pieces of the bridge tests: a log capture, a tap that takes the
// place of the other side and records what native code sends, and answers
// delivered the way the other side delivers them.
#pragma once

#include <gtest/gtest.h>
#include <jansson.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "online/NDKHelper.h"
#include "platform/desktop/DesktopNativeBridge.h"

namespace bridge_test {

// Log lines of the test, kept until the capture ends.
class LogCapture {
public:
    LogCapture() {
        lines().clear();
        e2d::setLogSink([](const std::string& line) { lines().push_back(line); });
    }
    ~LogCapture() { e2d::setLogSink(nullptr); }
    static std::vector<std::string>& lines() {
        static std::vector<std::string> captured;
        return captured;
    }
    bool contains(const std::string& text) const {
        for (const auto& line : lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // No line carries `secret`.
    void expectNoLineHolding(const std::string& secret) const {
        for (const auto& line : lines())
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
};

// A writable folder and store of the test's own, under the build folder,
// emptied first so nothing of an earlier run is read.
class ScratchWritableFolder {
public:
    ScratchWritableFolder() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::path(SKYRIFT_BINARY_DIR) / "bridge-scratch" /
               (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        e2d::FileUtils::getInstance().setWritablePath(path());
        e2d::UserDefault::resetInstanceForTesting();
        e2d::UserDefault::getInstance().setFilePath((dir_ / e2d::UserDefault::FILE_NAME).string());
    }
    std::string path() const { return dir_.string() + "/"; }

private:
    std::filesystem::path dir_;
};

struct SentMessage {
    std::string text;
    std::string name;
    e2d::Value params;
};

// Stands in for the other side while it lives: messages are recorded, not routed.
class MessageTap {
public:
    MessageTap() {
        kt_game_skyrift::DesktopNativeBridge::getInstance().setReceiver([this](const std::string& text) {
            json_t* message = json_loads(text.c_str(), 0, nullptr);
            const json_t* name = json_object_get(message, kt_game_skyrift::NDKHelper::METHOD_NAME_KEY);
            sent.push_back({text, json_is_string(name) ? json_string_value(name) : "",
                            kt_game_skyrift::NDKHelper::getValueFromJson(
                                json_object_get(message, kt_game_skyrift::NDKHelper::METHOD_PARAMS_KEY))});
            json_decref(message);
        });
    }
    ~MessageTap() { kt_game_skyrift::DesktopNativeBridge::getInstance().setReceiver(nullptr); }
    const SentMessage& last() const { return sent.back(); }

    std::vector<SentMessage> sent;
};

// An answer as the other side sends it: a message text through the entry,
// handed to the main thread.
inline void answerFromOtherSide(const std::string& selector, const e2d::Value& params) {
    const std::string text = kt_game_skyrift::NDKHelper::buildMessage(selector, params);
    kt_game_skyrift::NDKHelper::receiveMessage(text.data(), text.size());
    e2d::MainThreadQueue::getInstance().drain();
}

// Runs the main thread's queue (where HTTP completions land) until `done`
// holds or ten seconds have passed; false on time-out.
template <typename Done> bool drainUntil(Done done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        e2d::MainThreadQueue::getInstance().drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

inline size_t selectorsInGroup(const std::string& group) {
    size_t count = 0;
    for (const auto& entry : kt_game_skyrift::NDKHelper::getSelectorList())
        count += entry.group == group;
    return count;
}

} // namespace bridge_test
