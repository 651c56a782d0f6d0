// ScreenTestbed: the game's screens, headless (HeadlessGameTest: generated
// assets, a fresh key-value store per test, silent audio, every log line
// kept), with a guest profile past its first launch (no tutorial) unless a
// test asks for a new player. Catalogues come from the content files; a test
// may replace them with its own records.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/AppConst.h"
#include "data/BulletData.h"
#include "data/CraftData.h"
#include "data/UserInfo.h"
#include "engine/app/Director.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "support/HeadlessGameTest.h"
#include "ui/LoadingPopup.h"
#include "ui/MessagePopup.h"
#include "ui/loading/ResourceLoader.h"

namespace screen_test {

using namespace kt_game_skyrift;
using game_test::capturedLog;

class ScreenTestbed : public game_test::HeadlessGameTest {
protected:
    ScreenTestbed() : HeadlessGameTest("screen-stores") {}

    void SetUp() override {
        HeadlessGameTest::SetUp();
        AppConst::tutorStep = 0;
        AppConst::tutorNextStep = 0;
        e2d::UserDefault::getInstance().setBoolForKey("Key_SR_Guest_First_Login", false);
        // The catalogues and the profile are process-wide: what an earlier test left goes.
        CraftData::list.clear();
        BulletData::list.clear();
        user().tutorialActive = false;
        ResourceLoader::loadAll();
    }

    void TearDown() override {
        HeadlessGameTest::TearDown();
        LoadingPopup::destroyInstance();
    }

    // A profile that has never played: the tutorial runs and it holds 100 gold.
    static void newPlayer() {
        e2d::UserDefault::getInstance().setBoolForKey("Key_SR_Guest_First_Login", true);
        UserInfo::getInstance()->getDataFromCache();
    }

    static UserInfo& user() { return *UserInfo::getInstance(); }

    // Crafts 1..n named "Craft i" costing 100 i; their pictures are the shipped craft 1's.
    static void crafts(int n) {
        CraftData::list.clear();
        for (int i = 1; i <= n; ++i) {
            CraftInfo& c = CraftData::list[i];
            c.id = i;
            c.name = "Craft " + std::to_string(i);
            c.textureId = 1;
            c.HP = 100 + i;
            c.armor = {10 * i, 20 * i};
            c.slots = {1, 2};
            c.upgPrice = {50, 80};
            c.price = 100 * i;
        }
    }
    static void bullets(int n) {
        BulletData::list.clear();
        for (int i = 1; i <= n; ++i) {
            BulletInfo& b = BulletData::list[i];
            b.id = i;
            b.name = "Bullet " + std::to_string(i);
            b.textureId = 1;
            b.speed = {3.5f, 4.0f};
            b.damage = {5 * i, 7 * i};
            b.reload = {0.25f, 0.2f};
            b.upgPrice = {30};
            b.price = 40 * i;
        }
    }

    template <typename Scene> Scene* show(Scene* scene) {
        app->runScene(scene);
        app->advance(1);
        return scene;
    }

    void tapNode(const e2d::Node& node) {
        app->tap(e2d::test::HeadlessApp::centerOf(node));
        app->advance(1);
    }

    // The message boxes open on `layer` (directly or in its popup layer).
    static std::vector<MessagePopup*> messages(const e2d::Node& layer) {
        std::vector<MessagePopup*> found;
        collect(layer, found);
        return found;
    }
    static bool showsMessage(const e2d::Node& layer, const std::string& text) {
        for (MessagePopup* box : messages(layer)) {
            if (containsText(*box, text)) return true;
        }
        return false;
    }
    static bool containsText(const e2d::Node& node, const std::string& text) {
        if (auto* label = dynamic_cast<const e2d::Label*>(&node); label && label->getString() == text)
            return true;
        for (e2d::Node* child : node.getChildren()) {
            if (containsText(*child, text)) return true;
        }
        return false;
    }

    // Where a test's pictures go, for looking at them.
    static std::string picturePath(const std::string& name) {
        const std::filesystem::path dir = std::filesystem::path(SKYRIFT_BINARY_DIR) / "screens";
        std::filesystem::create_directories(dir);
        return (dir / (name + ".png")).string();
    }

private:
    static void collect(const e2d::Node& node, std::vector<MessagePopup*>& found) {
        for (e2d::Node* child : node.getChildren()) {
            if (auto* box = dynamic_cast<MessagePopup*>(child)) found.push_back(box);
            collect(*child, found);
        }
    }
};

} // namespace screen_test
