// The server connection's own costs, each beside a yardstick: building and
// signing one request body against the bare MD5 of a text of the same length,
// and handling one typical reply (the score of a won level; a purchase, whose
// profile writes end in a store flush) against parsing the same body alone.
// Log lines go to a sink that drops them, and the store lives in memory-backed
// scratch space, so what is timed is the connection, not the terminal or disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <json/json.h>

#include "data/JsonFields.h"
#include "data/UserInfo.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/net/HttpResponse.h"
#include "online/AppConnection.h"
#include "online/ServerCall.h"
#include "online/ServerRequest.h"

namespace {

using namespace kt_game_skyrift;

const char* const PREFIX = "bench_pref1";
const char* const SUFFIX = "bench_suffix";
const char* const SCORE_REPLY = R"({"error":0,"message":"","server_time":1766570000,"data":{"result":true,)"
                                R"("score":{"galaxyId":1,"levelId":3,"time":40,"gold":30,"bonus":4,"star":2}}})";
const char* const BUY_REPLY = R"({"error":0,"message":"","server_time":1766570000,"data":{"result":true,)"
                              R"("item":{"itemType":1,"itemId":4,"gold":150}}})";

class Sandbox {
public:
    Sandbox() {
        e2d::setLogSink([](const std::string&) {});
        const std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/" : "/tmp/";
        path_ = base + "skyrift-bench-connection-" + std::to_string(::getpid()) + "/";
        e2d::FileUtils::createDirectories(path_);
        e2d::UserDefault::getInstance().setFilePath(path_ + e2d::UserDefault::FILE_NAME);
        UserInfo& user = *UserInfo::getInstance();
        user.userType = "facebook";
        user.session = "0123456789abcdef0123456789abcdef";
        user.loggedIn = true;
    }
    ~Sandbox() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

private:
    std::string path_;
};

const Sandbox& sandbox() {
    static const Sandbox instance;
    return instance;
}

ServerRequest::Params buyParams() {
    return ServerRequest::Params{{"itemType", "1"},
                                 {"itemId", "4"},
                                 {"method", "rift_buyitem"},
                                 {"session", UserInfo::getInstance()->session}};
}

void BM_BuildAndSignRequest(benchmark::State& state) {
    sandbox();
    for (auto _ : state) {
        std::string body = ServerRequest::body(buyParams(), PREFIX, SUFFIX);
        benchmark::DoNotOptimize(body);
    }
}
BENCHMARK(BM_BuildAndSignRequest);

// Yardstick: the digest alone, over the text the signature covers.
void BM_Md5OfSignedText(benchmark::State& state) {
    sandbox();
    const std::string text = PREFIX + ServerRequest::paramsString(buyParams()) + SUFFIX;
    for (auto _ : state) {
        std::string digest = ServerRequest::md5Hex(text);
        benchmark::DoNotOptimize(digest);
    }
}
BENCHMARK(BM_Md5OfSignedText);

void handleReplies(benchmark::State& state, const ServerCall& call, const char* body) {
    sandbox();
    auto request = std::make_shared<e2d::HttpRequest>();
    AppConnection* connection = AppConnection::getInstance();
    UserInfo& user = *UserInfo::getInstance();
    for (auto _ : state) {
        e2d::HttpResponse response(request);
        response.setSucceed(true);
        response.setResponseCode(200);
        const std::string text = body;
        response.responseData().assign(text.begin(), text.end());
        connection->handleReply(call, &response);
        state.PauseTiming();
        user.ownedCrafts.clear();
        state.ResumeTiming();
    }
}

void BM_HandleScoreReply(benchmark::State& state) {
    handleReplies(state, ServerCalls::SEND_SCORE, SCORE_REPLY);
}
BENCHMARK(BM_HandleScoreReply);

void BM_HandleBuyReply(benchmark::State& state) {
    handleReplies(state, ServerCalls::BUY_ITEM, BUY_REPLY);
}
BENCHMARK(BM_HandleBuyReply);

// Yardstick: jsoncpp reading the score reply, nothing else.
void BM_ParseScoreReplyOnly(benchmark::State& state) {
    const std::string text = SCORE_REPLY;
    for (auto _ : state) {
        Json::Value root;
        std::string error;
        benchmark::DoNotOptimize(JsonFields::parseText(text, root, error));
    }
}
BENCHMARK(BM_ParseScoreReplyOnly);

} // namespace

BENCHMARK_MAIN();
