// ResultPopup: the end-of-level report.
//
// A win shows the stars, the time, the gold, the bonus and their total, and
// offers Replay, Next, Exit and two share buttons; a loss shows the "failed"
// caption with Replay and Exit only. Like the pause popup it never acts on
// the game: each button removes the popup and dispatches a custom event.
//
// Sharing captures the screen first, then hands the picture to Facebook (with
// the game's page) or to Google+.
#pragma once

#include <string>

#include "game/ResultInfo.h"
#include "ui/BasePopup.h"

namespace kt_game_skyrift {

class ResultPopup : public BasePopup {
public:
    static constexpr const char* SCREENSHOT_FILE = "screenshot.png";

    [[nodiscard]] static ResultPopup* create(ResultInfo& result);
    bool init(ResultInfo& result);
    void createStars(int stars);

    void replayClicked(e2d::Ref* sender, TouchEventType type);
    void nextClicked(e2d::Ref* sender, TouchEventType type);
    void exitClicked(e2d::Ref* sender, TouchEventType type);
    void fbClicked(e2d::Ref* sender, TouchEventType type);
    void ggClicked(e2d::Ref* sender, TouchEventType type);
    void yappaClicked(e2d::Ref* sender, TouchEventType type);
    void afterCapturedFacebook(bool ok, const std::string& path);
    void afterCapturedGoogle(bool ok, const std::string& path);
    void onShareFinish(int code, std::string message);

    int galaxyId = 0;
    int level = 0;
    bool isWin = false;
    int gold = 0;
    int bonus = 0;
    int time = 0;
    int stars = 0;
    e2d::Label* totalLabel = nullptr;

    // Null where the outcome has no such button (a loss has no Next or sharing).
    e2d::ui::Button* getReplayButton() const { return replayButton; }
    e2d::ui::Button* getNextButton() const { return nextButton; }
    e2d::ui::Button* getExitButton() const { return exitButton; }
    e2d::ui::Button* getFacebookButton() const { return facebookButton; }
    e2d::ui::Button* getGoogleButton() const { return googleButton; }

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    ResultPopup() = default;
    using BasePopup::init;

private:
    using Handler = void (ResultPopup::*)(e2d::Ref*, TouchEventType);
    e2d::ui::Button* addButton(const char* normal, const char* pressed, Handler handler);
    // Both outcomes offer these two; the layout places them.
    void addReplayAndExit();
    void addWinReport();
    void addWinButtons();
    void addLossButtons();
    e2d::Label* addValue(const std::string& text, float fontSize, const e2d::Vec2& info,
                         const e2d::Size& infoSize, float yFromTop);
    void leaveWith(const char* eventName, TouchEventType type);
    void captureThen(void (ResultPopup::*after)(bool, const std::string&));

    e2d::ui::Button* replayButton = nullptr;
    e2d::ui::Button* nextButton = nullptr;
    e2d::ui::Button* exitButton = nullptr;
    e2d::ui::Button* facebookButton = nullptr;
    e2d::ui::Button* googleButton = nullptr;
};

} // namespace kt_game_skyrift
