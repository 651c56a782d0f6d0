// AppConnection: the game's only client of its game server.
//
// Every call is a signed POST to AppConst::SERVER_URL (see ServerRequest for
// the body). Its reply is read (ReplyEnvelope), its effects are applied to
// the profile and the reward holders (the *Replies files, chosen by the row
// of ServerCall), and then every registered listener hears the outcome.
// The connection also keeps the server clock: the last "server_time" a reply
// brought, advanced once a second by the engine's scheduler.
//
// All of it runs on the main thread; the HTTP client delivers completions there.
//
// Depends on: engine (HttpClient, Scheduler, Director, Log), app/ (AppConst,
// DeploymentSettings), data/UserInfo, online/.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "online/IConnectionListener.h"
#include "online/ItemType.h"

namespace e2d {
class HttpClient;
class HttpResponse;
class Scheduler;
} // namespace e2d

namespace kt_game_skyrift {

struct ServerCall;

class AppConnection : public e2d::Ref {
public:
    static constexpr const char* CLOCK_KEY = "AppConnection::updateServerTime";

    static AppConnection* getInstance();
    static void destroyInstance();
    // False before the first getInstance() and after destroyInstance().
    static bool hasInstance();

    AppConnection(const AppConnection&) = delete;
    AppConnection& operator=(const AppConnection&) = delete;
    ~AppConnection() override;

    // No duplicate check: a listener registered twice hears everything twice.
    void registeListener(IConnectionListener* listener);
    // Removes every registration of the listener; safe from inside a callback.
    void removeListener(IConnectionListener* listener);
    bool isListening(const IConnectionListener* listener) const;

    int getServerTime() const { return serverTime; }
    // One scheduler tick: the clock moves one second whatever the elapsed time.
    void updateServerTime(float elapsed);

    std::string getParamsString(std::map<std::string, std::string> params) const;
    std::string genSignature(const std::string& paramsString) const;

    // Account
    void login(const std::string& token, const std::string& loginType);
    void getUserInfo();
    void syncData();
    // Store
    void getShop();
    void buyItem(ItemType type, int itemId);
    void equipItem(ItemType type, int itemId);
    void upgradeItem(ItemType type, int itemId);
    // Rewards, news and scores
    void getDailygift();
    void receiveDailyGift();
    void getWheelFortuneGifts();
    void receiveWheelFortuneGift();
    void getNews();
    void sendScore(int galaxyId, int levelId, int time);

    void _dispatchEventResponse(const char* event, int error, const char* message,
                                const e2d::ValueMap& values);
    void _dispatchEventFailed(const char* event, long code, const char* message);

    // The one reply path every per-call handler takes: failure, JSON, clock,
    // effect, listeners, by the rules of the call's row.
    void handleReply(const ServerCall& call, e2d::HttpResponse* response);

private:
    AppConnection();

    using Params = std::map<std::string, std::string>;
    using Handler = void (AppConnection::*)(e2d::HttpClient*, e2d::HttpResponse*);

    // Adds "method" (and "session" unless the call is the login) and sends.
    void send(const ServerCall& call, Params params, Handler handler, bool withSession = true);
    void refuseUnsendable(const ServerCall& call, const std::string& key);
    static Params itemParams(ItemType type, int itemId);
    static std::string deviceTime();

    void _login_Response(e2d::HttpClient* client, e2d::HttpResponse* response);
    void _getUserInfo_Response(e2d::HttpClient* client, e2d::HttpResponse* response);
    void _syncData_Response(e2d::HttpClient* client, e2d::HttpResponse* response);
    void _getShop_Response(e2d::HttpClient* client, e2d::HttpResponse* response);
    void _buyItem_Response(e2d::HttpClient* client, e2d::HttpResponse* response);
    void _equipItem_Response(e2d::HttpClient* client, e2d::HttpResponse* response);
    void _upgradeItem_Response(e2d::HttpClient* client, e2d::HttpResponse* response);
    void _getDailygift_Respone(e2d::HttpClient* client, e2d::HttpResponse* response);
    void _receiveDailyGift_Respone(e2d::HttpClient* client, e2d::HttpResponse* response);
    void _getWheelFortuneGifts_Response(e2d::HttpClient* client, e2d::HttpResponse* response);
    void _receiveWheelFortuneGift_Response(e2d::HttpClient* client, e2d::HttpResponse* response);
    void _getNews_Response(e2d::HttpClient* client, e2d::HttpResponse* response);
    void _sendScore_Response(e2d::HttpClient* client, e2d::HttpResponse* response);

    template <typename Call> void walkListeners(Call call);

    std::vector<IConnectionListener*> listeners;
    int serverTime = 0;
    // The position of each listener walk in progress (innermost last), moved
    // back when a listener before it is removed so that nobody after it is skipped.
    std::vector<size_t*> walks_;
    // The scheduler the clock ticks on; the director may be replaced under us in tests.
    e2d::Scheduler* clockScheduler_ = nullptr;
};

} // namespace kt_game_skyrift
