// Fuzzes the deployment settings file: any text applies or is skipped line by
// line, and whatever server address it leaves is logged without credentials,
// query or fragment.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/DeploymentSettings.h"
#include "engine/base/Log.h"
#include "engine/base/LoggableUrl.h"

namespace {

// True when the address still carries "user@" in its authority or anything after '?' or '#'.
bool leaksSecrets(const std::string& logged) {
    if (logged.find_first_of("?#") != std::string::npos) return true;
    const size_t scheme = logged.find("://");
    const size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t end = logged.find('/', start);
    return logged.substr(start, end == std::string::npos ? std::string::npos : end - start).find('@') !=
           std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    e2d::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kt_game_skyrift::DeploymentSettings settings;
    settings.applyText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.settings");
    for (const std::string* address : {&settings.serverUrl, &settings.appLink, &settings.previewImageUrl}) {
        const std::string logged = e2d::loggableUrl(*address);
        if (leaksSecrets(logged)) {
            std::fprintf(stderr, "loggable address still carries credentials or a query: %s\n",
                         logged.c_str());
            std::abort();
        }
    }
    return 0;
}
