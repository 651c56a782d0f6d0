// MapLayer: the galaxy map, where a level is chosen.
//
// One page per galaxy (its background, its name, one CircleSprite per level
// on the galaxy's points, joined by lines coloured by progress; a veil and a
// lock over galaxies not reached yet), page arrows, the gold total and the
// slide-up menu. A first tap on a level shows its stars and best time, a
// second starts it once a craft and a bullet type are owned and equipped
// (MapRules). For a logged-in player the map adds the daily gift, wheel of
// fortune, invite and news buttons, whose attention markers follow the
// server's replies; the wheel shows a countdown to its next free spin.
//
// The slide-up menu and the "Go to Shop" / "Go to Inventory" messages open
// the shop and inventory scenes (openShop, openInventory); the reward buttons
// open the daily gift, wheel and news popups over the map, which tell it
// when the gold changed (GoldDisplay). While the tutorial runs the map hosts
// its overlay for the menu, shop, inventory and level steps.
//
// Depends on: the screen kit, CircleSprite, MenuSlideUp, MapRules, the
// profile and catalogues, the server connection and the reward holders.
#pragma once

#include <string>

#include "online/IConnectionListener.h"
#include "ui/kit/ScreenLayer.h"
#include "ui/popups/GoldDisplay.h"

namespace e2d {
class Label;
class Sprite;
namespace ui {
class Button;
class PageView;
} // namespace ui
} // namespace e2d

namespace kt_game_skyrift {

class CircleSprite;
class MenuSlideUp;

class MapLayer : public ScreenLayer, public IConnectionListener, public GoldDisplay {
public:
    static constexpr const char* UPDATE_TIME_SPIN_KEY = "MapLayer::update_Time_Spin";

    [[nodiscard]] static MapLayer* create();
    ~MapLayer() override;
    bool init() override;

    // ---- used by other screens -------------------------------------------------------
    void updateGold();
    // A popup over the map changed the gold.
    void refreshGold() override;
    void showInviteTip(bool show);
    void showNewIcon();
    void checkShowNewDailyGift();
    void checkShowWheelFortune();
    void updateButton();

    // ---- the other screens ------------------------------------------------------------------
    void openShop();
    void openInventory();
    // The tutorial holds the map only while its overlay is up.
    bool tutorialRunning() const;
    void onSlideMenuOpened();

    // ---- input ---------------------------------------------------------------------------------
    void levelTapped(CircleSprite* level, TouchEventType type);
    void btnNextClicked(e2d::Ref* sender, TouchEventType type);
    void btnPrevClicked(e2d::Ref* sender, TouchEventType type);
    void btnDailygiftClicked(e2d::Ref* sender, TouchEventType type);
    void btnWheelClicked(e2d::Ref* sender, TouchEventType type);
    void btnNewsClicked(e2d::Ref* sender, TouchEventType type);
    void btnInviteFBClicked(e2d::Ref* sender, TouchEventType type);
    void pageTurned();

    // ---- server replies ---------------------------------------------------------------------
    void onResponse(const char* event, int error, const char* message, e2d::ValueMap values) override;
    void onFailed(const char* event, long code, const char* message) override;

    // ---- markers ----------------------------------------------------------------------------------
    void animationBtnDailyGift();
    void stopAnimationBtnDailyGift();
    void animationBtnWheel();
    void stopAnimationBtnWheel();
    void showTimeSpin();
    void removeTimeSpin();
    void update_Time_Spin(float elapsed);

    // ---- looking in (tests, tools) -----------------------------------------------------------------
    e2d::ui::PageView* getPageView() const { return pageView; }
    int getCurrentPage() const { return currentPage; }
    int getPageCount() const { return pageCount; }
    CircleSprite* getSelectedLevel() const { return selectedLevel; }
    // The level button of that galaxy and level, or null.
    CircleSprite* findLevel(int galaxyId, int level) const;
    e2d::ui::Button* getNextButton() const { return nextButton; }
    e2d::ui::Button* getPreviousButton() const { return previousButton; }
    MenuSlideUp* getSlideMenu() const { return slideMenu; }
    e2d::Label* getGoldLabel() const { return goldLabel; }
    e2d::ui::Button* getDailyGiftButton() const { return dailyGiftButton; }
    e2d::ui::Button* getWheelButton() const { return wheelButton; }
    e2d::ui::Button* getInviteButton() const { return inviteButton; }
    e2d::ui::Button* getNewsButton() const { return newsButton; }
    e2d::Sprite* getDailyGiftMarker() const { return dailyGiftMarker; }
    e2d::Sprite* getWheelMarker() const { return wheelMarker; }
    e2d::Sprite* getInviteTip() const { return inviteTip; }
    e2d::Sprite* getNewsBadge() const { return newsBadge; }
    e2d::Label* getSpinCountdown() const { return spinCountdown; }
    int getSecondsToNextSpin() const { return secondsToNextSpin; }

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    MapLayer() = default;
    void onBackKey() override;

private:
    // Layout
    void addPageView();
    void addPage(int galaxyId);
    void addLevelButtons(e2d::Node* page, int galaxyId);
    void addPath(e2d::Node* page, int galaxyId);
    void addVeil(e2d::Node* page);
    void addArrows();
    void addSlideMenu();
    void addGold();
    void addOnlineButtons();
    void addRewardButtons();
    void addSocialButtons();
    // Behaviour
    void askToPlay(CircleSprite* level);
    void startLevel(CircleSprite* level);
    void selectLevel(CircleSprite* level);
    void scrollToCurrentPage();
    int computeSecondsToNextSpin() const;
    // Markers
    e2d::Sprite* pointAt(e2d::Sprite*& marker, const char* picture, e2d::Node* target, float side);
    void stopMarker(e2d::Sprite* marker);
    void addTutorial();
    void advanceTutorial(int step);
    e2d::Node* tutorialTarget(int step) const;

    e2d::Layer* tutorialLayer = nullptr;
    e2d::ui::PageView* pageView = nullptr;
    e2d::ui::Button* nextButton = nullptr;
    e2d::ui::Button* previousButton = nullptr;
    CircleSprite* selectedLevel = nullptr;
    MenuSlideUp* slideMenu = nullptr;
    e2d::Label* goldLabel = nullptr;
    e2d::ui::Button* inviteButton = nullptr;
    e2d::Sprite* inviteTip = nullptr;
    e2d::ui::Button* newsButton = nullptr;
    e2d::Sprite* newsBadge = nullptr;
    int pageCount = 1;
    int currentPage = 1;
    e2d::ui::Button* dailyGiftButton = nullptr;
    e2d::Sprite* dailyGiftMarker = nullptr;
    e2d::ui::Button* wheelButton = nullptr;
    e2d::Sprite* wheelMarker = nullptr;
    int secondsToNextSpin = 0;
    e2d::Label* spinCountdown = nullptr;
};

} // namespace kt_game_skyrift
