// DailygiftPopup: the player's login streak as seven day tiles (four on top,
// three below), and today's gift taken once through the server.
//
// The gift list and the streak come from the server (Gift). Taking the gift
// asks the server; a gold gift then adds its gold to the profile and plays a
// shower of coins. The receive button can be used once per opening.
//
// Depends on the connection and the Gift holder, the profile, the tiles and
// the coin shower.
#pragma once

#include "online/IConnectionListener.h"
#include "ui/BasePopup.h"

namespace e2d {
class Sprite;
}

namespace kt_game_skyrift {

class ItemGift;
class LoadingPopup;

class DailygiftPopup : public BasePopup, public IConnectionListener {
public:
    static constexpr int TODAY_TAG = 12345;

    [[nodiscard]] static DailygiftPopup* create();
    ~DailygiftPopup() override;
    bool initPopup();

    void updateGUI();
    void btnReceivetClicked(e2d::Ref* sender, TouchEventType type);
    void updateGift();
    void show_Item_Received();

    void onResponse(const char* event, int error, const char* message, e2d::ValueMap values) override;
    void onFailed(const char* event, long code, const char* message) override;

    // Where tile `day` (from 1) sits, from the visible centre.
    static e2d::Vec2 tileOffset(int day);
    ItemGift* tileOfDay(int day) const;

    ItemGift* lastTile = nullptr;
    e2d::Sprite* titleSprite = nullptr;
    e2d::Sprite* panelSprite = nullptr;
    e2d::ui::Button* receiveButton = nullptr;
    LoadingPopup* loadingPopup = nullptr;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    DailygiftPopup() = default;

private:
    void disableReceive();
    void showError(const char* text);
    void clearGUI();

    e2d::Node* content = nullptr;
};

} // namespace kt_game_skyrift
