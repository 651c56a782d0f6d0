// TutorialLayer: the overlay that leads a new player once through the first
// purchases, the first equipment and the first level.
//
// Each screen that finds the profile's tutorial flag set makes one and calls
// the step it starts at; the screens advance it and refuse the taps that do
// not belong to the current step (AppConst::tutorStep). Steps 1 to 13 darken
// the screen except for a hole in the shape of the one control to use, point
// at it with a red arrow and say what to do; step 14 shows the game's two
// guide pictures and a start button. The hole goes over the real control:
// the host screen hands a locator that finds the control of a step, and the
// table's design position serves only when it finds none. The layer takes
// no touches itself, so taps reach the screen beneath; only its skip (and
// start) button are its own.
//
// Finishing or skipping stores the profile's first-login flag as false, so
// the tutorial never shows again.
//
// Depends on the engine's scene nodes and button, the profile, the button
// factory and the kit's focus scope.
#pragma once

#include <functional>

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "ui/kit/FocusScope.h"

namespace e2d {
class ClippingNode;
class DrawNode;
class Label;
class Sprite;
namespace ui {
class Button;
}
} // namespace e2d

namespace kt_game_skyrift {

class TutorialLayer : public e2d::Layer, public FocusScope {
public:
    using TouchEventType = e2d::ui::Widget::TouchEventType;
    // The node of the control a step points at, or null to use the design position.
    using TargetLocator = std::function<e2d::Node*(int step)>;

    // The skip button's place: points above the bottom edge, and left of the centre line.
    static constexpr float SKIP_MARGIN = 6;
    static constexpr float SKIP_LEFT_OF_CENTRE = 24;

    [[nodiscard]] static TutorialLayer* create();
    bool init() override;

    void setTargetLocator(const TargetLocator& locator) { targetLocator = locator; }

    void showClickMenu();
    void showClickShop();
    void showClickBuyCraft();
    void showClickShopBullet();
    void showClickBuyBullet();
    void showClickShopBack();
    void showClickInven();
    void showClickEquipCraft();
    void showClickInvenBullet();
    void showClickEquipBullet();
    void showClickInvenBack();
    void showClickLevel1();
    void showClickLevel2();
    void showGamePlay();
    // Any of the above by number (1 to 14); other numbers are logged and ignored.
    void showStep(int step);

    // The focus keeps to what a tap could press through the veil: the
    // control in the hole and the layer's own buttons (skip, start).
    [[nodiscard]] bool allowsFocus(const e2d::ui::Button& button) const override;

    void completeTutorial();
    void skipClicked(e2d::Ref* sender, TouchEventType type);

    e2d::DrawNode* drawBg();
    e2d::ClippingNode* getClipper(e2d::Node* stencil, e2d::Node* content);

    // What the current step shows (null where the step has none).
    e2d::Layer* getStepContainer() const { return stepContainer; }
    e2d::ui::Button* getSkipButton() const { return skipButton; }
    e2d::Sprite* getHighlight() const { return highlight; }
    e2d::Sprite* getArrow() const { return arrow; }
    e2d::Label* getText() const { return text; }
    e2d::ui::Button* getStartButton() const { return startButton; }

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    TutorialLayer() = default;

    // Lays the step's hints clear of the screen beneath once that screen's
    // layouts have placed their children (they do so as they are drawn).
    void visit(e2d::Renderer& renderer, const e2d::AffineTransform& parentTransform,
               bool parentDirty) override;

private:
    void showPointingStep(int step);
    // Moves the arrow and the words off the host screen's other texts and buttons.
    void keepHintsClear();
    void beginStep(int step);
    e2d::Vec2 targetPosition(int step, const e2d::Vec2& designPosition) const;
    void addGuide(const char* picture, const e2d::Vec2& at, const char* caption, e2d::Vec2& captionAt);
    void startClicked(e2d::Ref* sender, TouchEventType type);

    e2d::Layer* stepContainer = nullptr;
    e2d::ui::Button* skipButton = nullptr;
    e2d::Sprite* highlight = nullptr;
    e2d::Sprite* arrow = nullptr;
    e2d::Label* text = nullptr;
    e2d::ui::Button* startButton = nullptr;
    TargetLocator targetLocator;
    bool hintsPending = false;
};

} // namespace kt_game_skyrift
