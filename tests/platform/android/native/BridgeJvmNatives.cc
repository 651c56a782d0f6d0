// Native half of skyrift.bridgetest.BridgeJvmTest: starts the game's logins
// from inside a running JVM and records how their answers arrive. The Java
// side drives the frames, so its main thread is the game's main thread.
// (Named .cc so the game test executable's *.cpp glob leaves it alone.)
#include <jni.h>

#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/jni/JniHelper.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "online/FBNDKHelper.h"
#include "online/GplusLoginManager.h"
#include "online/NDKHelper.h"
#include "online/YappaLoginManager.h"
#include "support/HeadlessApp.h"

namespace {

// Drives the game from JNI calls that share the state declared here. boot notes the calling thread
// and builds the app, its scene and a screen node; advance then runs frames; the start functions
// issue requests whose callbacks each append one text line to a locked list, which takeResults
// joins and empties. boot has to come before the other calls that touch app, because advance
// dereferences it, and before any request, because whereNow compares against the thread boot
// noted. shutdown ends the sequence.
std::unique_ptr<e2d::test::HeadlessApp> app;
// Non-owning; set by boot, passed as the node of the Facebook and Google requests, and meaningful
// only between boot and shutdown.
e2d::Node* screen = nullptr;
std::thread::id mainThread;
// Guards results, since an answer may be recorded on a different thread from the one that drains
// the list.
std::mutex resultsMutex;
std::vector<std::string> results;

// "main" or "other": where an answer ran.
const char* whereNow() {
    return std::this_thread::get_id() == mainThread ? "main" : "other";
}

void record(const std::string& line) {
    std::lock_guard<std::mutex> lock(resultsMutex);
    results.push_back(line);
}

// The label is captured by value because the callback runs after this function has returned. A
// successful answer "abc" with no message on the noted thread becomes "google|main|0|abc|".
kt_game_skyrift::SocialLoginCallback recordLogin(const std::string& label) {
    return [label](int error, const std::string& token, const std::string& message) {
        record(label + "|" + whereNow() + "|" + std::to_string(error) + "|" + token + "|" + message);
    };
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_skyrift_bridgetest_BridgeJvmTest_boot(JNIEnv*, jclass) {
    mainThread = std::this_thread::get_id();
    app = std::make_unique<e2d::test::HeadlessApp>("");
    e2d::Scene* scene = app->runScene(e2d::Scene::create());
    screen = e2d::Node::create();
    scene->addChild(screen);
}

JNIEXPORT void JNICALL Java_skyrift_bridgetest_BridgeJvmTest_advance(JNIEnv*, jclass, jint frames) {
    app->advance(frames);
}

JNIEXPORT void JNICALL Java_skyrift_bridgetest_BridgeJvmTest_shutdown(JNIEnv*, jclass) {
    // Selector groups are dropped while app still exists; destroying it is the last step.
    for (const auto& op : kt_game_skyrift::FBNDKHelper::OPERATIONS) {
        kt_game_skyrift::NDKHelper::removeSelectorsInGroup(op.group);
    }
    kt_game_skyrift::NDKHelper::removeSelectorsInGroup("doAuthenticateGplus");
    kt_game_skyrift::NDKHelper::removeSelectorsInGroup("shareLinkGooglePlus");
    app.reset();
}

JNIEXPORT void JNICALL Java_skyrift_bridgetest_BridgeJvmTest_startFacebookLogin(JNIEnv*, jclass) {
    kt_game_skyrift::FBNDKHelper::getInstance()->login(
        [](e2d::Node* node, const e2d::Value& answer) {
            // An answer lacking "success" counts as a failure, and count() runs first because at()
            // throws on an absent key. A missing token leaves the last field empty. Comparing node
            // with screen shows whether the answer came back with the node the request was given.
            const e2d::ValueMap& map = answer.asValueMap();
            auto token = map.find("access_token");
            record(std::string("facebook|") + whereNow() + "|" + (node == screen ? "screen" : "no screen") +
                   "|" + (map.count("success") && map.at("success").asBool() ? "success" : "failure") + "|" +
                   (token == map.end() ? "" : token->second.asString()));
        },
        screen, {{"permissions", e2d::Value("publish_actions")}});
}

JNIEXPORT void JNICALL Java_skyrift_bridgetest_BridgeJvmTest_startGplusLogin(JNIEnv*, jclass) {
    kt_game_skyrift::GplusLoginManager::instance()->loginWithGplus(recordLogin("google"), screen);
}

JNIEXPORT void JNICALL Java_skyrift_bridgetest_BridgeJvmTest_startGplusShare(JNIEnv*, jclass) {
    kt_game_skyrift::GplusLoginManager::instance()->shareLink(
        [](int error, const std::string& message) {
            record(std::string("share|") + whereNow() + "|" + std::to_string(error) + "|" + message);
        },
        screen);
}

JNIEXPORT void JNICALL Java_skyrift_bridgetest_BridgeJvmTest_startYappaLogin(JNIEnv*, jclass) {
    kt_game_skyrift::YappaLoginManager::instance()->loginWithYappa(recordLogin("yappa"));
}

// Every answer recorded since the last call, one per line; empty when none.
JNIEXPORT jstring JNICALL Java_skyrift_bridgetest_BridgeJvmTest_takeResults(JNIEnv* env, jclass) {
    // Held across both the join and the clear, so a line recorded meanwhile lands in the next
    // batch instead of being lost.
    std::lock_guard<std::mutex> lock(resultsMutex);
    std::string joined;
    for (const std::string& line : results)
        joined += line + "\n";
    results.clear();
    return e2d::JniHelper::newStringUTF(env, joined);
}

} // extern "C"
