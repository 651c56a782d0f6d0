// WheelPopup: the wheel of fortune: ten prize slots of 36 degrees, one free
// spin whenever the server's next free spin time has passed.
//
// The server picks the prize; the wheel then turns forward for five seconds,
// ten full turns plus the slot difference between the last prize and the new
// one, the gold is added to the profile, coins burst from the top of the
// wheel and the counter counts up. Between spins a countdown replaces the
// "1 SPIN" label.
//
// Depends on the connection (the wheel state in ItemInfo, the spin call, the
// server clock), the profile, the counting label and the coin shower.
#pragma once

#include <functional>

#include "online/IConnectionListener.h"
#include "ui/BasePopup.h"

namespace e2d {
class Sprite;
} // namespace e2d

namespace tovik::ui {
class StepNumber;
}

namespace kt_game_skyrift {

class LoadingPopup;

class WheelPopup : public BasePopup, public IConnectionListener {
public:
    static constexpr int SLOT_COUNT = 10;
    static constexpr float SLOT_DEGREES = 36;
    static constexpr float FULL_TURNS_DEGREES = 3600;
    static constexpr float TURN_SECONDS = 5;

    [[nodiscard]] static WheelPopup* create();
    ~WheelPopup() override;
    bool initPopup();

    // ---- the wheel's arithmetic ---------------------------------------------------
    // The slot under the pointer for a starting rotation of 36 k degrees.
    static int set_Current_Pos_Id(int k);
    // Always forward: ten full turns plus the slot difference.
    static float turnDegrees(int prizeId, int currentSlot);
    // The slot under the pointer at a rotation of the wheel (whole slots).
    static int slotUnderPointer(float rotation);
    // Coins in the burst for a prize of `amount` gold.
    static int coinCount(int amount);

    void add_Item_to_Wheel(e2d::Node* node, float angle, float radius);
    void showGifts();
    void show_user_Gold();
    void update_Pos_User_Gold();
    void update_Time_Spin(float elapsed);
    void btn_Spin_Click(e2d::Ref* sender, TouchEventType type);
    void btnCloseClicked(e2d::Ref* sender, TouchEventType type) override;
    void show_Item_Received();
    void setCloseCallback(const std::function<void()>& callback) { closeCallback = callback; }
    // The back key closes the popup at once, even while the wheel turns.
    bool onBackKey() override;

    void onResponse(const char* event, int error, const char* message, e2d::ValueMap values) override;
    void onFailed(const char* event, long code, const char* message) override;

    bool isTurning() const;

    std::function<void()> closeCallback;
    e2d::Sprite* titleSprite = nullptr;
    e2d::Sprite* wheel = nullptr;
    e2d::ui::Button* spinButton = nullptr;
    e2d::Label* timeLabel = nullptr;
    LoadingPopup* loadingPopup = nullptr;
    e2d::Vec2 wheelCentre;
    float innerRadius = 0;
    float outerRadius = 0;
    int startSlot = 1;
    int currentSlot = 4;
    bool canSpin = false;
    int secondsToNextSpin = 0;
    e2d::Sprite* goldIcon = nullptr;
    tovik::ui::StepNumber* goldCounter = nullptr;
    // The amount of the last prize, for the burst.
    int lastPrize = 0;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    WheelPopup();

private:
    void placeGold();
    void setReady(bool ready);
};

} // namespace kt_game_skyrift
