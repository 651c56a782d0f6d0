// The Yappa login's answers: they reach the latest caller, on the main thread.
#include "online/YappaLoginManager_Android.h"

#include <gtest/gtest.h>

#include <thread>

#include "BridgeTestSupport.h"
#include "data/DeploymentSettings.h"
#include "support/LoopbackHttpServer.h"

namespace {

using bridge_test::LogCapture;
using kt_game_skyrift::YappaLoginManager;
using kt_game_skyrift::YappaLoginManager_Android;

// Runs one login per case and records in an Outcome what the callback receives, together with the
// thread it ran on. Each case first waits for the desktop binding's own refusal and clears it,
// then gives its answer from a second thread and drains the main thread's queue, which is when the
// callback runs. The error starts at -1, a value no case expects, so an unset outcome cannot pass
// for a success.
struct Outcome {
    int error = -1;
    std::string code;
    std::string message;
    std::thread::id thread;
};

TEST(YappaLoginManager, InstanceIsTheBindingsManagerAndEachUseIsLogged) {
    // The capture has to exist before instance() is called, since it is that call which logs the
    // line.
    LogCapture log;
    YappaLoginManager* manager = YappaLoginManager::instance();
    EXPECT_EQ(manager, &YappaLoginManager_Android::shared());
    EXPECT_TRUE(log.contains("YappaLoginManager"));
}

TEST(YappaLoginManager, AnswersReachTheLatestCallbackOnTheMainThread) {
    // The desktop's binding asks the identity service, which refuses here; that
    // answer is taken first so that only the case's own answer follows.
    e2d::test::LoopbackHttpServer identity([](const auto&) {
        return e2d::test::LoopbackHttpServer::Reply{200, "application/json",
                                                    R"({"error":1,"message":"refused"})"};
    });
    kt_game_skyrift::DeploymentSettings settings;
    settings.identityUrl = identity.url("/identity/");
    kt_game_skyrift::DeploymentSettings::install(settings);
    YappaLoginManager_Android& manager = YappaLoginManager_Android::shared();
    // The thread in each expected outcome is left empty and not compared; the loop checks it
    // against the test's own thread. An empty code still counts as a completed login, with error
    // 0.
    const struct {
        const char* what;
        std::function<void()> answer;
        Outcome expected;
    } cases[] = {
        {"complete", [&] { manager.onOAuthComplete("y4ppa-code"); }, {0, "y4ppa-code", "", {}}},
        {"complete with an empty code", [&] { manager.onOAuthComplete(""); }, {0, "", "", {}}},
        {"error", [&] { manager.onOAuthError(401, "denied"); }, {401, "", "denied", {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Outcome> outcomes;
        manager.loginWithYappa([&](int error, const std::string& code, const std::string& message) {
            outcomes.push_back({error, code, message, std::this_thread::get_id()});
        });
        ASSERT_TRUE(bridge_test::drainUntil([&] { return !outcomes.empty(); }));
        // Seeing the service's message confirms that the answer about to be cleared is the
        // binding's and not the case's own.
        EXPECT_EQ(outcomes[0].message, "refused");
        outcomes.clear();
        std::thread javaThread(c.answer);
        // Joining first means the answer has been fully handed over before outcomes is read, so an
        // empty list shows that the callback was queued and not merely late.
        javaThread.join();
        EXPECT_TRUE(outcomes.empty()) << "nothing runs on the answering thread";
        e2d::MainThreadQueue::getInstance().drain();
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].error, c.expected.error);
        EXPECT_EQ(outcomes[0].code, c.expected.code);
        EXPECT_EQ(outcomes[0].message, c.expected.message);
        EXPECT_EQ(outcomes[0].thread, std::this_thread::get_id());
    }
    kt_game_skyrift::DeploymentSettings::install({});
}

} // namespace
