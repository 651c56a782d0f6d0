// A running headless screen built on the kit's screen layer, with counters
// for its hooks and the server events it hears.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "../PopupFixture.h"
#include "online/AppConnection.h"
#include "online/IConnectionListener.h"
#include "ui/LoadingPopup.h"
#include "ui/kit/ConnectionListenerRegistry.h"
#include "ui/kit/ScreenLayer.h"

namespace popup_test {

// A screen that also hears the server, as the menus do.
class TestScreen : public kt_game_skyrift::ScreenLayer, public kt_game_skyrift::IConnectionListener {
public:
    static TestScreen* create() { return e2d::createWithInit<TestScreen>(); }

    void onResponse(const char* event, int, const char*, e2d::ValueMap) override { events.push_back(event); }

    int backKeys = 0;
    int loadingShown = 0;
    int loadingHidden = 0;
    std::vector<std::string> events;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    TestScreen() = default;

    void onBackKey() override { ++backKeys; }
    void onLoadingShown() override { ++loadingShown; }
    void onLoadingHidden() override { ++loadingHidden; }
};

// Counts the replies it hears.
struct RecordingListener : kt_game_skyrift::IConnectionListener {
    void onResponse(const char*, int, const char*, e2d::ValueMap) override { ++responses; }
    int responses = 0;
};

// Calls in order: +listener for a registration, -listener for a removal.
class RecordingRegistry : public kt_game_skyrift::ConnectionListenerRegistry {
public:
    void registeListener(kt_game_skyrift::IConnectionListener* listener) override {
        calls.emplace_back('+', listener);
    }
    void removeListener(kt_game_skyrift::IConnectionListener* listener) override {
        calls.emplace_back('-', listener);
    }

    std::vector<std::pair<char, kt_game_skyrift::IConnectionListener*>> calls;
};

class ScreenFixture : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        kitScreen = openKitScreen();
    }
    void TearDown() override {
        kt_game_skyrift::LoadingPopup::destroyInstance();
        kt_game_skyrift::AppConnection::destroyInstance();
    }

    TestScreen* openKitScreen() {
        e2d::Scene* scene = e2d::Scene::create();
        TestScreen* layer = TestScreen::create();
        scene->addChild(layer);
        app->runScene(scene);
        app->advance(1);
        return layer;
    }

    TestScreen* kitScreen = nullptr;
};

} // namespace popup_test
