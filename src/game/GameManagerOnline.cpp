// GameManager, the online half: a logged-in player's won level is scored by
// the server. The score goes out after the result delay; the answer brings
// the stars, gold and bonus that the result popup shows and that are saved.
// A failed or refused score keeps the player on the finished level with
// Retry (send again) or NO (leave to the map, nothing saved for the level).
#include <algorithm>
#include <cstring>

#include "data/AppConst.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "game/GameLayer.h"
#include "game/GameManager.h"
#include "online/AppConnection.h"
#include "ui/MessagePopup.h"
#include "ui/kit/ConnectionScope.h"

namespace kt_game_skyrift {

namespace {

const char* const SCORE_EVENT = "rift_sendscore";
constexpr int MAX_STARS = 3;

bool isScoreEvent(const char* event) {
    return event && std::strcmp(event, SCORE_EVENT) == 0;
}

} // namespace

void GameManager::listenToServer() {
    AppConnection* connection = AppConnection::getInstance();
    if (!connection->isListening(this)) connection->registeListener(this);
}

void GameManager::sendScoreToServer() {
    if (gameLayer) gameLayer->showLoading();
    e2d::log("============ send score: time = %d", result.time);
    listenToServer();
    awaitingScore_ = true;
    AppConnection::getInstance()->sendScore(result.galaxyId, result.level, result.time);
}

void GameManager::showScoreFailure(const char* text) {
    if (!gameLayer) return;
    gameLayer->hideLoading();
    MessagePopup* box = gameLayer->showMessage(text, RETRY_NO);
    if (!box) return;
    box->setRetryCallback([this](e2d::Ref*, void*) { sendScoreToServer(); });
    box->setNOCallback([](e2d::Ref*, void*) {
        e2d::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(AppConst::EVENT_EXIT_GAME);
    });
}

void GameManager::onResponse(const char* event, int error, const char*, e2d::ValueMap values) {
    e2d::log("-------- GameManager::onResponse 2");
    if (!isScoreEvent(event) || !awaitingScore_) return;
    awaitingScore_ = false;
    if (!gameLayer) {
        e2d::logTagged("game", "GameManager: the score answer came after the level was left; not applied");
        return;
    }
    gameLayer->hideLoading();
    if (error != 0) return showScoreFailure(AppConst::MESS_UNDEFINED_ERROR);

    ResultInfo won;
    won.isWin = true;
    won.galaxyId = result.galaxyId;
    won.level = result.level;
    won.time = values["time"].asInt();
    won.gold = values["gold"].asInt();
    won.bonus = values["bonus"].asInt();
    // The popup and the map draw at most three stars; a server that says more is held to that.
    won.stars = std::clamp(values["stars"].asInt(), 0, MAX_STARS);
    result = won;
    updateAfterWin(result);
    gameLayer->showResult(result, 0);
}

// Only the score's failures are the controller's: other calls belong to other screens.
void GameManager::onFailed(const char* event, long code, const char*) {
    e2d::log("---GameManager::onFailed : %ld", code);
    if (!isScoreEvent(event) || !awaitingScore_) return;
    awaitingScore_ = false;
    showScoreFailure(ConnectionScope::failureText(code));
}

} // namespace kt_game_skyrift
