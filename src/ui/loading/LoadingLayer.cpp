// LoadingLayer: layout, the synchronous loading, then the bar and the server.
#include "ui/loading/LoadingLayer.h"

#include "data/AppConst.h"
#include "data/UserInfo.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "online/AppConnection.h"
#include "online/ServerCall.h"
#include "ui/kit/SceneNavigator.h"
#include "ui/kit/VisibleRect.h"
#include "ui/loading/ReconnectPopup.h"
#include "ui/loading/ResourceLoader.h"

namespace kt_game_skyrift {

// Drives start-up as a chain of bar targets. init builds the nodes, registers for server replies
// and popup events, then loads the resources in one blocking call; after that the scheduler moves
// the bar. Reaching a target stops the bar until loadTo is called again, by the login check, a
// server reply or the guest answer. The user info reply requests the shop, and the shop reply
// releases the bar to 100.
LoadingLayer* LoadingLayer::create() {
    return e2d::createWithInit<LoadingLayer>();
}

LoadingLayer::~LoadingLayer() {
    // The connection was given this layer's pointer, so it has to be withdrawn before the layer is
    // gone.
    if (AppConnection::hasInstance()) AppConnection::getInstance()->removeListener(this);
    if (e2d::EventDispatcher* dispatcher = getEventDispatcher()) {
        if (reconnectListener) dispatcher->removeEventListener(reconnectListener);
        // This callback captures `this` and must not outlive the layer.
        if (guestListener) dispatcher->removeEventListener(guestListener);
    }
}

bool LoadingLayer::init() {
    if (!ScreenLayer::init()) return false;
    // The bar and the label must exist first: the lines below set the percentage, and loadResource
    // writes a status.
    addPictures();
    progress = 0;
    progressBar->setPercent(0);
    AppConnection::getInstance()->registeListener(this);
    listenForPopupAnswers();
    loadResource();
    return true;
}

// ================================================================ layout

void LoadingLayer::addPictures() {
    const e2d::Vec2 centre = VisibleRect::center();
    if (e2d::Sprite* background = e2d::Sprite::create("loading_bg.png")) {
        background->setPosition(centre);
        addChild(background);
    }
    if (e2d::Sprite* barBack = e2d::Sprite::create("loading_bar_back.png")) {
        barBack->setPosition(centre);
        barBackHeight = barBack->getContentSize().height;
        addChild(barBack);
    }
    progressBar = e2d::ui::LoadingBar::create("loading_bar_front.png");
    progressBar->setPosition(centre);
    addChild(progressBar);
    statusLabel = e2d::Label::createWithTTF("", AppConst::FONT_BATMAN, 20);
    statusLabel->enableShadow(e2d::Color4B(0, 0, 255, 255), e2d::Size(1, -1), 1);
    addChild(statusLabel);
}

// The label sits above the bar by its own height, which each text gives it.
void LoadingLayer::setStatus(const char* text) {
    statusLabel->setString(text);
    // With a bar back 40 high and a text 24 high, the centre lies 20 + 20 + 12 = 52 above the
    // bar's, leaving a gap of 20 between them. Without the bar picture barBackHeight stays 0.
    statusLabel->setPosition(VisibleRect::center() +
                             e2d::Vec2(0, barBackHeight / 2 + 20 + statusLabel->getContentSize().height / 2));
}

std::string LoadingLayer::getStatus() const {
    return statusLabel->getString();
}

void LoadingLayer::listenForPopupAnswers() {
    e2d::EventDispatcher* dispatcher = getEventDispatcher();
    // Only the request is repeated; the bar stays where it is until onResponse raises the target.
    reconnectListener = dispatcher->addCustomEventListener(
        AppConst::EVENT_RECONNECT, [](e2d::EventCustom*) { AppConnection::getInstance()->getUserInfo(); });
    guestListener =
        dispatcher->addCustomEventListener(AppConst::EVENT_PLAY_AS_GUEST, [this](e2d::EventCustom*) {
            UserInfo::getInstance()->logout();
            setStatus(STATUS_OPENING);
            loadTo(100);
        });
}

// ================================================================ loading

void LoadingLayer::loadResource() {
    setStatus(STATUS_LOADING);
    // This only schedules the bar. loadAll blocks the main loop, so no step runs before it
    // returns.
    loadTo(LOGIN_CHECK_PERCENT);
    ResourceLoader::loadAll();
    // The sheets' pictures decode in the background while the bar runs, from
    // the end of this screen's first frame, which needs none of them: its own
    // background then has the decoder to itself.
    e2d::Director::getInstance()->addAfterDrawCallback(
        [] { e2d::TextureCache::getInstance().decodeWaitingInBackground(); });
}

void LoadingLayer::loadTo(int targetPercent) {
    // A moving bar just takes the new target and keeps its carried time; only a stopped one is
    // scheduled again. Callers therefore need not know whether the bar has already arrived.
    target = targetPercent;
    if (running) return;
    running = true;
    carriedSeconds = 0;
    schedule([this](float elapsed) { updateProgressBar(elapsed); }, 0, UPDATE_KEY);
}

void LoadingLayer::stopBar() {
    running = false;
    carriedSeconds = 0;
    unschedule(UPDATE_KEY);
}

// The bar keeps its pace of one percent per STEP_SECONDS whatever the frame
// rate: each frame runs the steps that fell due in it.
void LoadingLayer::updateProgressBar(float elapsed) {
    carriedSeconds += elapsed;
    // A frame of 0.05 s runs two steps and carries 0.01 s over. `running` is tested each time
    // because a step may stop the bar at its target.
    while (running && carriedSeconds + STEP_TOLERANCE >= STEP_SECONDS) {
        carriedSeconds -= STEP_SECONDS;
        stepProgressBar();
    }
}

void LoadingLayer::stepProgressBar() {
    progress += 1;
    progressBar->setPercent(static_cast<float>(progress));
    if (progress >= 100) {
        // Stopping first ends the loop in updateProgressBar, so complete is not reached twice.
        stopBar();
        complete(0);
        return;
    }
    if (progress == target) stopBar();
    // Progress grows by one at a time, so this equality holds once per run of the bar from 0.
    // checkLogin restarts the bar that the line above stopped.
    if (progress == LOGIN_CHECK_PERCENT) checkLogin();
}

void LoadingLayer::checkLogin() {
    setStatus(STATUS_CONNECTING);
    // A reply that comes before 80 lets the bar run through; a later one finds it stopped and
    // restarts it.
    loadTo(SERVER_WAIT_PERCENT);
    if (UserInfo::getInstance()->loggedIn) {
        AppConnection::getInstance()->getUserInfo();
        return;
    }
    setStatus(STATUS_OPENING);
    // For a guest this replaces the 80 set a moment ago, before another step can run, so there is
    // no wait.
    loadTo(100);
}

void LoadingLayer::complete(float) {
    SceneNavigator::current()->showMenuScene();
}

// ================================================================ the server

void LoadingLayer::showReconnectPopup() {
    if (ReconnectPopup* popup = ReconnectPopup::create()) addChild(popup, RECONNECT_POPUP_Z);
}

void LoadingLayer::onResponse(const char* event, int error, const char*, e2d::ValueMap) {
    // A std::string must not be built from a null pointer, so a null event becomes an empty name.
    const std::string name = event ? event : "";
    if (name == ServerCalls::GET_USER_INFO.method) {
        if (error != 0)
            showReconnectPopup();
        else
            AppConnection::getInstance()->getShop();
    } else if (name == ServerCalls::GET_SHOP.method) {
        setStatus(STATUS_OPENING);
        loadTo(100);
    }
}

void LoadingLayer::onFailed(const char* event, long code, const char* message) {
    e2d::log("LoadingLayer::onFailed: %ld : %s", code, message ? message : "");
    const std::string name = event ? event : "";
    // Either failure leads to the same popup, and its reconnect answer starts again from the user
    // info, even when it was the shop that failed.
    if (name == ServerCalls::GET_USER_INFO.method || name == ServerCalls::GET_SHOP.method)
        showReconnectPopup();
}

} // namespace kt_game_skyrift
