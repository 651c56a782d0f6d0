// A running headless screen built on the kit's screen layer, with counters
// for its hooks, and a registry that records who listens to the server.
#pragma once

#include <utility>
#include <vector>

#include "../PopupFixture.h"
#include "ui/LoadingPopup.h"
#include "ui/kit/ConnectionListenerRegistry.h"
#include "ui/kit/ScreenLayer.h"

namespace popup_test {

class TestScreen : public kt_game_skyrift::ScreenLayer {
public:
    static TestScreen* create() { return e2d::createWithInit<TestScreen>(); }

    int backKeys = 0;
    int loadingShown = 0;
    int loadingHidden = 0;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    TestScreen() = default;

    void onBackKey() override { ++backKeys; }
    void onLoadingShown() override { ++loadingShown; }
    void onLoadingHidden() override { ++loadingHidden; }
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

// The scope only compares and hands on the listener pointer, so any distinct
// address stands in for a screen.
inline kt_game_skyrift::IConnectionListener* fakeListener(int& storage) {
    return reinterpret_cast<kt_game_skyrift::IConnectionListener*>(&storage);
}

class ScreenFixture : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        kitScreen = openKitScreen();
    }
    void TearDown() override { kt_game_skyrift::LoadingPopup::destroyInstance(); }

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
