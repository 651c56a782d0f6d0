// The server connection: sending signed calls, reading their replies,
// telling the listeners.
#include "online/AppConnection.h"

#include <climits>
#include <ctime>
#include <memory>

#include "data/AppConst.h"
#include "data/DeploymentSettings.h"
#include "data/UserInfo.h"
#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/net/HttpClient.h"
#include "online/ServerCall.h"
#include "online/ServerRequest.h"

namespace kt_game_skyrift {

namespace {

// Runs each server call in two halves joined by a ServerCall row. A public method gathers
// parameters and passes them to send with the row and a member handler; on completion that handler
// gives the same row to handleReply, which judges the reply, applies its effect and then walks the
// listeners. The single instance lives in one slot, and callbacks look it up again when they run
// because it may have been destroyed since. Listener walks publish their positions in walks_, so
// registrations can change while a callback runs.
AppConnection*& instanceSlot() {
    static AppConnection* instance = nullptr;
    return instance;
}

// Reply bodies are logged for a few calls; a runaway body would flood the log.
constexpr size_t LOGGED_BODY_LIMIT = 2048;

std::string bodyText(const e2d::HttpResponse& response) {
    const std::vector<char>& data = response.getResponseData();
    // Built from the byte range, so the body needs no terminating zero, and an empty body gives an
    // empty string.
    return std::string(data.begin(), data.end());
}

} // namespace

// ---------------------------------------------------------------- lifetime

AppConnection* AppConnection::getInstance() {
    AppConnection*& slot = instanceSlot();
    // The reference that comes with new is the one destroyInstance() releases.
    if (!slot) slot = new AppConnection();
    return slot;
}

void AppConnection::destroyInstance() {
    AppConnection*& slot = instanceSlot();
    if (!slot) return;
    AppConnection* doomed = slot;
    // The slot is emptied before the release, so while the destructor runs hasInstance() is
    // already false and nobody is handed the dying object.
    slot = nullptr;
    doomed->release();
}

bool AppConnection::hasInstance() {
    return instanceSlot() != nullptr;
}

AppConnection::AppConnection() {
    e2d::log("========= AppConnection::Appconnection");
    // Without a director clockScheduler_ stays null: the time then changes only when a reply sets
    // it or updateServerTime is called directly, and the destructor has nothing to unschedule.
    if (!e2d::Director::hasInstance()) {
        e2d::logTagged("online", "AppConnection: no director yet, so the server clock does not tick");
        return;
    }
    clockScheduler_ = e2d::Director::getInstance()->getScheduler();
    // The callback holds a bare this, so it must be unscheduled before the object goes. CLOCK_KEY
    // and this are the pair the destructor uses for that.
    clockScheduler_->schedule([this](float elapsed) { updateServerTime(elapsed); }, this, 1.0f, false,
                              CLOCK_KEY);
}

AppConnection::~AppConnection() {
    e2d::log("=============== AppConnection::~Appconnection");
    // The stored scheduler is only compared, not used, until it proves to be the current
    // director's; after a director change the pointer may no longer be valid. hasInstance() comes
    // first so that teardown does not ask for a director that is gone.
    const bool schedulerAlive = clockScheduler_ && e2d::Director::hasInstance() &&
                                e2d::Director::getInstance()->getScheduler() == clockScheduler_;
    if (schedulerAlive) clockScheduler_->unschedule(CLOCK_KEY, this);
    listeners.clear();
}

// ---------------------------------------------------------------- listeners

void AppConnection::registeListener(IConnectionListener* listener) {
    listeners.push_back(listener);
}

void AppConnection::removeListener(IConnectionListener* listener) {
    // Goes from the back, so an erase does not shift the entries still to be checked.
    for (size_t i = listeners.size(); i-- > 0;) {
        if (listeners[i] != listener) continue;
        listeners.erase(listeners.begin() + static_cast<std::ptrdiff_t>(i));
        // Each walk stores the index of the listener it calls next. With A, B, C registered and B
        // being called, next is 2; removing A or B moves C to index 1 and next follows it to 1.
        // Removing C leaves next at 2, which is now the end, so C is not called.
        for (size_t* next : walks_)
            if (i < *next) --*next;
    }
}

bool AppConnection::isListening(const IConnectionListener* listener) const {
    for (const IConnectionListener* registered : listeners)
        if (registered == listener) return true;
    return false;
}

// The length is read again before every step, so listeners added during the
// walk hear the event too; a removal moves the walk back with the list.
template <typename Call> void AppConnection::walkListeners(Call call) {
    size_t next = 0;
    // A callback may dispatch another event, so walks nest. Each one registers the address of its
    // own local index and takes it off again before that local goes out of scope.
    walks_.push_back(&next);
    while (next < listeners.size()) {
        IConnectionListener* listener = listeners[next];
        // Advanced before the call, so a listener that removes itself counts as already passed and
        // the one after it is not skipped. The pointer was copied out for the same reason: the
        // vector may reallocate during the call.
        ++next;
        call(listener);
    }
    walks_.pop_back();
}

// Listeners are called synchronously and share one message and one value map. handleReply passes
// in its own locals, so a listener that needs them after its callback must copy them.
void AppConnection::_dispatchEventResponse(const char* event, int error, const char* message,
                                           const e2d::ValueMap& values) {
    walkListeners(
        [&](IConnectionListener* listener) { listener->onResponse(event, error, message, values); });
}

void AppConnection::_dispatchEventFailed(const char* event, long code, const char* message) {
    walkListeners([&](IConnectionListener* listener) { listener->onFailed(event, code, message); });
}

// ---------------------------------------------------------------- server clock

void AppConnection::updateServerTime(float) {
    // Stops at INT_MAX, since overflowing a signed int is undefined behaviour.
    if (serverTime < INT_MAX) ++serverTime;
}

// ---------------------------------------------------------------- requests

std::string AppConnection::getParamsString(std::map<std::string, std::string> params) const {
    return ServerRequest::paramsString(params);
}

std::string AppConnection::genSignature(const std::string& paramsString) const {
    const DeploymentSettings& settings = DeploymentSettings::current();
    return ServerRequest::signature(settings.signaturePrefix, paramsString, settings.signatureSuffix);
}

std::string AppConnection::deviceTime() {
    // Seconds from the device's own clock, which is independent of serverTime.
    return std::to_string(static_cast<long long>(std::time(nullptr)));
}

AppConnection::Params AppConnection::itemParams(ItemType type, int itemId) {
    return Params{{"itemId", std::to_string(itemId)}, {"itemType", std::to_string(static_cast<int>(type))}};
}

void AppConnection::send(const ServerCall& call, Params params, Handler handler, bool withSession) {
    // Method and session go in before the check and the signing, so both are covered by them. They
    // replace any entry the caller put under the same key.
    params["method"] = call.method;
    if (withSession) params["session"] = UserInfo::getInstance()->session;
    if (const std::string key = ServerRequest::unsendableKey(params); !key.empty()) {
        refuseUnsendable(call, key);
        return;
    }
    // This one string is both signed and sent. Building the text again for the body could let the
    // two differ.
    const std::string paramsText = ServerRequest::paramsString(params);
    const std::string signature = genSignature(paramsText);
    e2d::log("========= AppConnection::%s: %s&signature=%s", call.operation,
             ServerRequest::loggableParams(params).c_str(), signature.c_str());

    auto request = std::make_shared<e2d::HttpRequest>();
    // A null address becomes an empty string, because a std::string must not be built from a null
    // pointer.
    request->setUrl(AppConst::SERVER_URL ? AppConst::SERVER_URL : "");
    request->setRequestType(e2d::HttpRequest::Type::POST);
    request->setRequestData(paramsText + "&signature=" + signature);
    request->setMaxResponseBytes(DeploymentSettings::current().replyLimitBytes());
    if (*call.tag) request->setTag(call.tag);
    // The callback outlives this function, so it copies the text pointer and the handler and holds
    // neither the row's reference nor this.
    const char* operation = call.operation;
    request->setResponseCallback([handler, operation](e2d::HttpClient* client, e2d::HttpResponse* response) {
        // The reply goes to whichever instance exists when it arrives. After a destroy and a new
        // getInstance(), that is the new connection.
        if (!AppConnection::hasInstance()) {
            e2d::logTagged("online", "AppConnection: reply to %s after the connection ended; dropped",
                           operation);
            return;
        }
        (AppConnection::getInstance()->*handler)(client, response);
    });
    e2d::HttpClient::getInstance()->send(std::move(request));
}

// The pair would split or merge others on the wire; the call fails instead,
// after the caller has returned, as any failed call does.
void AppConnection::refuseUnsendable(const ServerCall& call, const std::string& key) {
    e2d::logTagged("online", "AppConnection: %s not sent: \"%s\" holds '&', '=' or a control character",
                   call.operation, key.c_str());
    const char* method = call.method;
    e2d::MainThreadQueue::getInstance().post([method] {
        if (!AppConnection::hasInstance()) return;
        AppConnection::getInstance()->_dispatchEventFailed(method, -1, "the request could not be sent");
    });
}

void AppConnection::login(const std::string& token, const std::string& loginType) {
    // Sent without a session, since the login reply is what brings one. The login type travels
    // under the key "account".
    send(ServerCalls::LOGIN, Params{{"account", loginType}, {"access_token", token}},
         &AppConnection::_login_Response, false);
}

void AppConnection::getUserInfo() {
    send(ServerCalls::GET_USER_INFO, {}, &AppConnection::_getUserInfo_Response);
}

void AppConnection::syncData() {
    Params params = UserInfo::getInstance()->getGuestDataMap();
    // emplace adds the device time only if the guest map has no send_time of its own.
    params.emplace("send_time", deviceTime());
    send(ServerCalls::SYNC_DATA, std::move(params), &AppConnection::_syncData_Response);
}

void AppConnection::getShop() {
    send(ServerCalls::GET_SHOP, {}, &AppConnection::_getShop_Response);
}

void AppConnection::buyItem(ItemType type, int itemId) {
    send(ServerCalls::BUY_ITEM, itemParams(type, itemId), &AppConnection::_buyItem_Response);
}

void AppConnection::equipItem(ItemType type, int itemId) {
    send(ServerCalls::EQUIP_ITEM, itemParams(type, itemId), &AppConnection::_equipItem_Response);
}

void AppConnection::upgradeItem(ItemType type, int itemId) {
    send(ServerCalls::UPGRADE_ITEM, itemParams(type, itemId), &AppConnection::_upgradeItem_Response);
}

void AppConnection::getDailygift() {
    send(ServerCalls::GET_DAILY_GIFT, {}, &AppConnection::_getDailygift_Respone);
}

void AppConnection::receiveDailyGift() {
    send(ServerCalls::RECEIVE_DAILY_GIFT, {}, &AppConnection::_receiveDailyGift_Respone);
}

void AppConnection::getWheelFortuneGifts() {
    send(ServerCalls::GET_WHEEL_FORTUNE_GIFTS, {}, &AppConnection::_getWheelFortuneGifts_Response);
}

void AppConnection::receiveWheelFortuneGift() {
    send(ServerCalls::RECEIVE_WHEEL_FORTUNE_GIFT, {}, &AppConnection::_receiveWheelFortuneGift_Response);
}

void AppConnection::getNews() {
    send(ServerCalls::GET_NEWS, {}, &AppConnection::_getNews_Response);
}

void AppConnection::sendScore(int galaxyId, int levelId, int time) {
    // Read once, so the logged time and the sent time are the same.
    const std::string now = deviceTime();
    e2d::log("-------- AppConnection::sendScore now=%s, time=%d", now.c_str(), time);
    send(ServerCalls::SEND_SCORE,
         Params{{"galaxyId", std::to_string(galaxyId)},
                {"levelId", std::to_string(levelId)},
                {"time", std::to_string(time)},
                {"send_time", now}},
         &AppConnection::_sendScore_Response);
}

// ---------------------------------------------------------------- replies

void AppConnection::handleReply(const ServerCall& call, e2d::HttpResponse* response) {
    // Covers both a missing response and a failed transfer. With no response at all, listeners get
    // code -1 and the text "no response".
    if (!response || !response->isSucceed()) {
        const std::string error = response ? response->getErrorBuffer() : std::string("no response");
        e2d::log("--------- AppConnection::%s error: %s", call.operation, error.c_str());
        _dispatchEventFailed(call.method, response ? response->getResponseCode() : -1, error.c_str());
        return;
    }
    const std::string body = bodyText(*response);
    // replyLog is the format and the body only its argument, so percent signs in a reply are
    // harmless. The cut affects the log alone; parsing gets the whole body.
    if (call.replyLog) e2d::log(call.replyLog, body.substr(0, LOGGED_BODY_LIMIT).c_str());

    const ReplyEnvelope reply = ReplyEnvelope::parse(body);
    // Only rows with failsOnBadJson report this to the listeners. For the others the call ends
    // here with a log line, so a screen waiting on such a call hears nothing.
    if (!reply.isJson) {
        e2d::logTagged("online", "AppConnection: the reply to %s is not a JSON object (%zu bytes)%s",
                       call.method, body.size(), call.failsOnBadJson ? "" : "; nobody is told");
        if (call.failsOnBadJson) _dispatchEventFailed(call.method, -1, "no reason");
        return;
    }
    // Done before the outcome is judged, so a reply carrying an error also sets the clock, and
    // listeners already see the new time.
    if (call.setsServerTime) serverTime = reply.serverTime;

    const bool succeeded = call.needsResult ? reply.succeededWithResult() : reply.error == 0;
    // Rows that need a result reduce the code to 0 or 1: a failed reply with error 7 reaches
    // listeners as 1 there, but as 7 for the other rows.
    const int code = call.needsResult ? (succeeded ? 0 : 1) : reply.error;
    std::string problem;
    // Only a successful reply is checked for use. A refusal by the server still goes out through
    // onResponse with its code, while an unusable success goes out through onFailed, before any
    // effect has run.
    if (succeeded && !call.usable(reply, problem)) {
        e2d::logTagged("online", "AppConnection: the reply to %s is not usable (%s); nothing is applied",
                       call.method, problem.c_str());
        _dispatchEventFailed(call.method, -1, "the server's reply could not be used");
        return;
    }
    e2d::ValueMap values;
    // The effect runs before the dispatch, so listeners find its changes already made. After a
    // refusal the map they get is empty.
    if (succeeded) values = call.effect(reply);
    _dispatchEventResponse(call.method, code, reply.message.c_str(), values);
}

// clang-format off
void AppConnection::_login_Response(e2d::HttpClient*, e2d::HttpResponse* r) { handleReply(ServerCalls::LOGIN, r); }
// Each handler must name the same row its sending method passed to send(); with another row the
// reply would be judged, applied and announced as a different call.
void AppConnection::_getUserInfo_Response(e2d::HttpClient*, e2d::HttpResponse* r) { handleReply(ServerCalls::GET_USER_INFO, r); }
void AppConnection::_syncData_Response(e2d::HttpClient*, e2d::HttpResponse* r) { handleReply(ServerCalls::SYNC_DATA, r); }
void AppConnection::_getShop_Response(e2d::HttpClient*, e2d::HttpResponse* r) { handleReply(ServerCalls::GET_SHOP, r); }
void AppConnection::_buyItem_Response(e2d::HttpClient*, e2d::HttpResponse* r) { handleReply(ServerCalls::BUY_ITEM, r); }
void AppConnection::_equipItem_Response(e2d::HttpClient*, e2d::HttpResponse* r) { handleReply(ServerCalls::EQUIP_ITEM, r); }
void AppConnection::_upgradeItem_Response(e2d::HttpClient*, e2d::HttpResponse* r) { handleReply(ServerCalls::UPGRADE_ITEM, r); }
void AppConnection::_getDailygift_Respone(e2d::HttpClient*, e2d::HttpResponse* r) { handleReply(ServerCalls::GET_DAILY_GIFT, r); }
void AppConnection::_receiveDailyGift_Respone(e2d::HttpClient*, e2d::HttpResponse* r) { handleReply(ServerCalls::RECEIVE_DAILY_GIFT, r); }
void AppConnection::_getWheelFortuneGifts_Response(e2d::HttpClient*, e2d::HttpResponse* r) { handleReply(ServerCalls::GET_WHEEL_FORTUNE_GIFTS, r); }
void AppConnection::_receiveWheelFortuneGift_Response(e2d::HttpClient*, e2d::HttpResponse* r) { handleReply(ServerCalls::RECEIVE_WHEEL_FORTUNE_GIFT, r); }
void AppConnection::_getNews_Response(e2d::HttpClient*, e2d::HttpResponse* r) { handleReply(ServerCalls::GET_NEWS, r); }
void AppConnection::_sendScore_Response(e2d::HttpClient*, e2d::HttpResponse* r) { handleReply(ServerCalls::SEND_SCORE, r); }
// clang-format on

} // namespace kt_game_skyrift
