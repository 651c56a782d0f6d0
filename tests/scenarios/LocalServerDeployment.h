// LocalServerDeployment: a real local game server for one scenario, with the
// game's deployment settings pointed at it (its address, identity service and
// signature texts) and put back as they were when the scenario is done.
#pragma once

#include "data/DeploymentSettings.h"
#include "support/LocalServer.h"

namespace scenario {

class LocalServerDeployment {
public:
    LocalServerDeployment() = default;
    ~LocalServerDeployment() { restore(); }
    LocalServerDeployment(const LocalServerDeployment&) = delete;
    LocalServerDeployment& operator=(const LocalServerDeployment&) = delete;

    // Starts the server and installs settings that reach it; the desktop half
    // of the bridge logs in there as `desktopPlayer`. False when it did not start.
    [[nodiscard]] bool start(const char* desktopPlayer) {
        if (!server.start()) return false;
        kt_game_skyrift::DeploymentSettings settings = saved;
        settings.serverUrl = server.baseUrl();
        settings.identityUrl = server.identityUrl();
        settings.signaturePrefix = skyrift::test::LocalServerOptions{}.signaturePrefix;
        settings.signatureSuffix = skyrift::test::LocalServerOptions{}.signatureSuffix;
        settings.desktopPlayer = desktopPlayer;
        kt_game_skyrift::DeploymentSettings::install(settings);
        installed = true;
        return true;
    }
    // The settings as they were before `start`.
    void restore() {
        if (installed) kt_game_skyrift::DeploymentSettings::install(saved);
        installed = false;
    }

    skyrift::test::LocalServer server;

private:
    const kt_game_skyrift::DeploymentSettings saved = kt_game_skyrift::DeploymentSettings::current();
    bool installed = false;
};

} // namespace scenario
