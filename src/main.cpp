// The entry point: reads the command line (see LaunchRequest; --help lists
// it), then the application runs until its window closes or the frame count
// is reached. On a phone SDL's activity calls it with no options: the content
// is the package's, the writable folder the app's internal storage. The exit
// code is the application's, or 2 for a command line that cannot be followed.
#include <cstdlib>
#include <filesystem>

#include "app/AppDelegate.h"
#include "app/LaunchRequest.h"
#include "engine/app/EntryPoint.h"
#include "engine/io/FileUtils.h"
#include "engine/io/ProgramFolders.h"

namespace {

kt_game_skyrift::LaunchRequest::Environment launchEnvironment() {
    kt_game_skyrift::LaunchRequest::Environment environment;
    const char* fromEnv = std::getenv(kt_game_skyrift::LaunchRequest::ASSETS_ENV);
    environment.assetsFromEnv = fromEnv ? fromEnv : "";
    environment.fallbackAssets =
        kt_game_skyrift::LaunchRequest::contentBesideExecutable(e2d::ProgramFolders::executableFolder());
#ifdef __ANDROID__
    environment.platformContent = true;
#endif
    std::error_code error;
    environment.workingDir = std::filesystem::current_path(error).string();
    return environment;
}

} // namespace

int main(int argc, char** argv) {
    using namespace kt_game_skyrift;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    LaunchCommand command = LaunchRequest::parseCommandLine(arguments, launchEnvironment());
    if (!command.outcome.proceed) {
        CommandLineParser::print(command.outcome);
        return command.outcome.exitCode;
    }
    e2d::FileUtils& files = e2d::FileUtils::getInstance();
    if (!command.request.assetsDir.empty()) files.setResourceRoot(command.request.assetsDir);
    if (!command.request.dataDir.empty()) files.setWritablePath(command.request.dataDir);
    AppDelegate app(std::move(command.request));
    return app.run(command.options);
}
