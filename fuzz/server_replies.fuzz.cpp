// Fuzzes every server reply handler with one reply body: the envelope, the
// per-call rules and every effect on the profile, the catalogues and the
// reward holders. The store lives in a per-process scratch folder, and the
// profile and holders are reset between inputs so state cannot pile up.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "data/BulletData.h"
#include "data/CraftData.h"
#include "data/Gift.h"
#include "data/ItemInfo.h"
#include "data/UserInfo.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/net/HttpResponse.h"
#include "online/AppConnection.h"
#include "online/News.h"
#include "online/ServerCall.h"

using namespace kt_game_skyrift;

namespace {

// Memory-backed when the machine has it: the handlers flush the store often.
class ScratchStore {
public:
    ScratchStore() {
        const std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/" : "/tmp/";
        path_ = base + "skyrift-fuzz-replies-" + std::to_string(::getpid()) + "/";
        e2d::FileUtils::createDirectories(path_);
        empty();
    }
    // Every input starts from an empty store, so keys of earlier inputs do
    // not make each flush longer than the last.
    void empty() const {
        const std::string file = path_ + e2d::UserDefault::FILE_NAME;
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        e2d::UserDefault::resetInstanceForTesting();
        e2d::UserDefault::getInstance().setFilePath(file);
    }
    ~ScratchStore() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

private:
    std::string path_;
};

void resetState() {
    UserInfo& user = *UserInfo::getInstance();
    user.ownedCrafts.clear();
    user.ownedBullets.clear();
    user.craftLevels.clear();
    user.bulletLevels.clear();
    user.scoreInfos.clear();
    user.userType = "facebook";
    user.session = "fuzz-session";
    user.loggedIn = true;
    Gift::getInstance()->gifts.clear();
    ItemInfo::list.clear();
    News::clear();
    CraftData::list.clear();
    BulletData::list.clear();
}

const ScratchStore& store() {
    static const ScratchStore instance;
    return instance;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    e2d::setLogSink([](const std::string&) {});
    store();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto request = std::make_shared<e2d::HttpRequest>();
    AppConnection* connection = AppConnection::getInstance();
    store().empty();
    for (const ServerCall* call : ServerCalls::ALL) {
        resetState();
        e2d::HttpResponse response(request);
        response.setSucceed(true);
        response.setResponseCode(200);
        response.responseData().assign(data, data + size);
        connection->handleReply(*call, &response);
    }
    return 0;
}
