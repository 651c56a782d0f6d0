// A sandbox for the connection tests: the data sandbox (temporary store,
// fresh profile, captured log), a headless director whose scheduler ticks
// the server clock, a scripted loopback server installed as the game
// server, a logged-in profile with a known session, and a listener that
// records everything the connection tells it. Every test ends by checking
// that no captured log line holds the session, the access token or either
// signature text.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/DataFixture.h"
#include "data/DeploymentSettings.h"
#include "data/Gift.h"
#include "data/ItemInfo.h"
#include "engine/net/HttpClient.h"
#include "online/AppConnection.h"
#include "online/News.h"
#include "support/HeadlessApp.h"
#include "support/ScriptedServer.h"

namespace kt_game_skyrift::testing {

// Distinctive texts, so that a log line holding any of them is easy to find.
inline constexpr const char* TEST_SESSION = "sess-7f3a91";
inline constexpr const char* TEST_ACCESS_TOKEN = "tok-c0ffee42";
inline constexpr const char* TEST_PREFIX = "pre_SECRET1";  // 11 characters
inline constexpr const char* TEST_SUFFIX = "suf_SECRET12"; // 12 characters

struct HeardEvent {
    bool failed = false;
    std::string event;
    long code = 0;
    std::string message;
    e2d::ValueMap values;
};

class RecordingListener : public IConnectionListener {
public:
    void onResponse(const char* event, int error, const char* message, e2d::ValueMap values) override {
        heard.push_back(HeardEvent{false, event, error, message, std::move(values)});
    }
    void onFailed(const char* event, long code, const char* message) override {
        heard.push_back(HeardEvent{true, event, code, message, {}});
    }
    std::vector<HeardEvent> heard;
};

class OnlineFixture : public DataFixture {
protected:
    static constexpr const char* SESSION = TEST_SESSION;
    static constexpr const char* ACCESS_TOKEN = TEST_ACCESS_TOKEN;
    static constexpr const char* PREFIX = TEST_PREFIX;
    static constexpr const char* SUFFIX = TEST_SUFFIX;

    void SetUp() override {
        DataFixture::SetUp();
        app_ = std::make_unique<e2d::test::HeadlessApp>("");
        server_ = std::make_unique<test::ScriptedServer>();
        savedSettings_ = DeploymentSettings::current();
        DeploymentSettings settings;
        settings.serverUrl = server_->url();
        settings.signaturePrefix = PREFIX;
        settings.signatureSuffix = SUFFIX;
        DeploymentSettings::install(settings);
        resetHolders();
        UserInfo& user = *UserInfo::getInstance();
        user.userType = "facebook";
        user.session = SESSION;
        user.accessToken = ACCESS_TOKEN;
        user.loggedIn = true;
        AppConnection::destroyInstance();
        connection().registeListener(&listener_);
    }

    void TearDown() override {
        AppConnection::destroyInstance();
        e2d::HttpClient::destroyInstance();
        for (const char* secret : {SESSION, ACCESS_TOKEN, PREFIX, SUFFIX})
            secrets.push_back(secret);
        for (const std::string& line : capturedLog()) {
            for (const std::string& secret : secrets)
                EXPECT_EQ(line.find(secret), std::string::npos) << "a log line gives away a secret: " << line;
        }
        DeploymentSettings::install(savedSettings_);
        server_.reset();
        app_.reset();
        resetHolders();
        DataFixture::TearDown();
    }

    static void resetHolders() {
        Gift& gift = *Gift::getInstance();
        gift.numDays = 0;
        gift.received = true;
        gift.lastTime = 0;
        gift.gifts.clear();
        gift.receivedGift.reset();
        ItemInfo::list.clear();
        *ItemInfo::getInstance() = ItemInfo();
        News::clear();
    }

    static AppConnection& connection() { return *AppConnection::getInstance(); }
    test::ScriptedServer& server() { return *server_; }
    e2d::test::HeadlessApp& app() { return *app_; }
    const std::vector<HeardEvent>& heard() const { return listener_.heard; }

    // Advances frames until `count` events were heard; false after ten seconds.
    bool waitForEvents(size_t count) {
        return waitUntil([&] { return listener_.heard.size() >= count; });
    }
    // Advances frames until `requests` bodies reached the server and every
    // completion has run, for the replies that nobody is told about.
    bool settle(size_t requests) {
        const bool arrived = waitUntil([&] {
            return server_->bodies().size() >= requests &&
                   e2d::HttpClient::getInstance()->getRunningCount() == 0;
        });
        app_->advance(2);
        return arrived;
    }
    // Scripts one reply, sends one call and waits for what it delivers.
    const HeardEvent* exchange(const char* method, const std::string& body, void (*call)(AppConnection&)) {
        const size_t before = listener_.heard.size();
        server_->script(method, body);
        call(connection());
        if (!waitForEvents(before + 1)) return nullptr;
        return &listener_.heard.back();
    }

    RecordingListener listener_;
    // Further texts no log line may hold (sessions and tokens a real server handed out).
    std::vector<std::string> secrets;

private:
    template <typename Done> bool waitUntil(Done done) {
        return app_->advanceUntil(done, std::chrono::seconds(10));
    }

    std::unique_ptr<e2d::test::HeadlessApp> app_;
    std::unique_ptr<test::ScriptedServer> server_;
    DeploymentSettings savedSettings_;
};

} // namespace kt_game_skyrift::testing
