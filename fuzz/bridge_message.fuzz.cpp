// Fuzzes the bridge's entry for the other side's messages, dispatch included:
// any text is parsed, handed to the main thread and dispatched to the
// registered answer selectors (Facebook, Google+), whose handlers read the
// answer's members. A crash, a hang or a leak is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Ref.h"
#include "online/AnswerFields.h"
#include "online/FBNDKHelper.h"
#include "online/GplusLoginManager.h"
#include "online/NDKHelper.h"
#include "platform/desktop/DesktopNativeBridge.h"

namespace {

using kt_game_skyrift::FBNDKHelper;

// What the game's answer handlers read, so their readers run on fuzzed values.
void readLikeTheLoginAnswer(e2d::Node*, const e2d::Value& answer) {
    (void)kt_game_skyrift::AnswerFields::boolOf(answer, "success");
    (void)kt_game_skyrift::AnswerFields::textOf(answer, "access_token");
}

void registerEveryAnswer() {
    // Requests go nowhere: only their answer selectors are wanted.
    kt_game_skyrift::DesktopNativeBridge::getInstance().setReceiver([](const std::string&) {});
    FBNDKHelper* facebook = FBNDKHelper::getInstance();
    facebook->login(readLikeTheLoginAnswer, nullptr, {});
    facebook->logout(readLikeTheLoginAnswer, nullptr, {});
    facebook->uploadPhoto(readLikeTheLoginAnswer, nullptr, {});
    facebook->inviteFriend(readLikeTheLoginAnswer, nullptr, {});
    facebook->getFriendList(readLikeTheLoginAnswer, nullptr, {});
    auto* gplus = kt_game_skyrift::GplusLoginManager::instance();
    gplus->loginWithGplus([](int, const std::string&, const std::string&) {}, nullptr);
    gplus->shareLink([](int, const std::string&) {}, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    e2d::setLogSink([](const std::string&) {});
    registerEveryAnswer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kt_game_skyrift::NDKHelper::receiveMessage(reinterpret_cast<const char*>(data), size);
    e2d::MainThreadQueue::getInstance().drain();
    // What a frame's end would free: the answers' call actions.
    e2d::AutoreleasePool::getInstance().clear();
    return 0;
}
