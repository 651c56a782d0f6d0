// CustomShopCell: one item of the shop: its picture in a circle, its name,
// four rows of level-1 statistics and price, and a buy button.
//
// A tap on the circle announces the cell through the "shop_cell_event"
// custom event (the shop then turns this cell's circle); the buy button asks
// the shop to buy the item, which checks the gold first.
//
// Depends on the engine's layout, label, button and image widgets, the two
// catalogues' record types and the profile.
#pragma once

#include <string>

#include "data/BulletInfo.h"
#include "data/CraftInfo.h"
#include "data/GuestEconomy.h"
#include "engine/ui/Layout.h"

namespace e2d {
class Label;
namespace ui {
class Button;
class ImageView;
} // namespace ui
} // namespace e2d

namespace kt_game_skyrift {

class ShopLayer;
class UserInfo;

class CustomShopCell : public e2d::ui::Layout {
public:
    static constexpr float WIDTH = 320;
    static constexpr float HEIGHT = 188;
    // Names this long (in bytes) or longer are cut to fit the cell.
    static constexpr size_t LONG_NAME_BYTES = 15;

    [[nodiscard]] static CustomShopCell* create();
    bool init() override;

    void setItemData(const CraftInfo& craft);
    void setItemData(const BulletInfo& bullet);

    void buyCraft(int id);
    void buyBullet(int id);
    static bool hasShip(int id);
    static bool hasBullet(int id);
    void startAnimation();
    void clearAnimation();
    // Dims and disables the buy button: the item is owned now.
    void markBought();

    // The name as the cell shows it: the first 12 bytes and "..." from 15 bytes on.
    static std::string displayName(const std::string& name);

    int leftMargin = 180;
    int craftId = -1;
    int bulletId = -1;
    ShopLayer* owner = nullptr;
    e2d::Label* nameLabel = nullptr;
    e2d::Label* captionLabels[4] = {};
    e2d::Label* valueLabels[4] = {};
    e2d::ui::Button* buyButton = nullptr;
    e2d::ui::Button* circleButton = nullptr;
    e2d::ui::ImageView* itemImage = nullptr;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    CustomShopCell() = default;

private:
    using GuestBuy = GuestEconomy::Result (*)(UserInfo&, int);
    void buyItem(int type, int id, bool owned, int price, GuestBuy guestBuy);
    void setRow(int row, const char* caption, const std::string& value);
    void showOwnership(bool owned, float buyX);
    void craftBuyClicked();
    void bulletBuyClicked();
    void circleClicked();
};

} // namespace kt_game_skyrift
