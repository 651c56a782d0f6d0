// OnlineScenario: a game scenario against a real local game server. The
// game's deployment settings point at a freshly started server (its address,
// identity service and signature texts), the connection and the profile start
// as a guest's, and everything is put back when the test ends.
#pragma once

#include <chrono>
#include <thread>

#include "GameScenario.h"
#include "LocalServerDeployment.h"
#include "engine/net/HttpClient.h"
#include "online/AppConnection.h"
#include "online/AvatarCache.h"

namespace scenario {

class OnlineScenario : public GameScenario {
protected:
    // The name the desktop half logs in with at the server's identity service.
    explicit OnlineScenario(const char* desktopPlayer) : desktopPlayer(desktopPlayer) {}

    void SetUp() override {
        GameScenario::SetUp();
        ASSERT_TRUE(deployment.start(desktopPlayer)) << server.logText();
        AppConnection::destroyInstance();
        UserInfo::getInstance()->logout();
    }
    void TearDown() override {
        AvatarCache::clear();
        AppConnection::destroyInstance();
        e2d::HttpClient::destroyInstance();
        deployment.restore();
        UserInfo::getInstance()->logout();
        GameScenario::TearDown();
    }

    // Frames, with real time for the loopback exchanges, until `done`; false after fifteen seconds.
    template <typename Done> bool waitFor(Done done) {
        return app->advanceUntil(done, std::chrono::seconds(15));
    }

    LocalServerDeployment deployment;
    skyrift::test::LocalServer& server = deployment.server;

private:
    const char* desktopPlayer;
};

} // namespace scenario
