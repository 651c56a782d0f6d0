// PausePopup: shown while play is paused; offers Resume and Exit.
//
// It never acts on the game itself: each button removes the popup and then
// dispatches a custom event that the game layer handles, so the game resumes
// with no popup left on screen.
#pragma once

#include "ui/BasePopup.h"

namespace kt_game_skyrift {

class PausePopup : public BasePopup {
public:
    [[nodiscard]] static PausePopup* create();
    bool init() override;

    void resumeClicked(e2d::Ref* sender, TouchEventType type);
    void exitClicked(e2d::Ref* sender, TouchEventType type);
    // Closing the popup is the same as Resume.
    void btnCloseClicked(e2d::Ref* sender, TouchEventType type) override;

    e2d::ui::Button* getResumeButton() const { return resumeButton; }
    e2d::ui::Button* getExitButton() const { return exitButton; }

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    PausePopup() = default;
    using BasePopup::init;

private:
    void leaveWith(const char* eventName);

    e2d::ui::Button* resumeButton = nullptr;
    e2d::ui::Button* exitButton = nullptr;
};

} // namespace kt_game_skyrift
