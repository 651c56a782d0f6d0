// UpgradeItemLayer: the inventory's upper panel: the selected item's picture,
// name and level, three statistics of that level, the price of the next
// upgrade ("max" at the top level), and the upgrade and equip buttons.
//
// A guest's upgrade and equipment are completed on the device
// (GuestEconomy); a logged-in player's are handed to the inventory, which
// asks the server. The upgrade button is refused while the tutorial runs.
//
// Depends on the catalogues, the profile, the engine's labels and buttons.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

namespace e2d {
class Label;
class Sprite;
namespace ui {
class Button;
class ImageView;
} // namespace ui
} // namespace e2d

namespace kt_game_skyrift {

class InventoryLayer;

class UpgradeItemLayer : public e2d::Layer {
public:
    [[nodiscard]] static UpgradeItemLayer* create();

    void addAllSubNode();
    void setCraft(int id);
    void setBullet(int id);
    void upgradeCaft();
    void upgradeBullet();
    void setUpgradeMoney(const std::string& text);
    void setValue(e2d::Label* caption, const std::string& captionText, e2d::Label* value,
                  const std::string& valueText);
    static e2d::Color4B titleColor() { return e2d::Color4B(246, 238, 36, 255); }
    static e2d::Color4B levelColor() { return e2d::Color4B(252, 104, 5, 255); }

    InventoryLayer* owner = nullptr;
    e2d::Label* nameLabel = nullptr;
    e2d::Sprite* circle = nullptr;
    e2d::Label* levelLabel = nullptr;
    e2d::Label* captions[3] = {};
    e2d::Label* values[3] = {};
    e2d::ui::Button* upgradeButton = nullptr;
    e2d::Sprite* priceIcon = nullptr;
    e2d::Label* priceLabel = nullptr;
    e2d::ui::ImageView* itemImage = nullptr;
    e2d::ui::Button* equipButton = nullptr;
    int craftId = -1;
    int bulletId = -1;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    UpgradeItemLayer() = default;

private:
    // The gold check, then the server (logged in) or `onDevice` (a guest).
    void upgradeItem(int type, int id, std::optional<int> price, const std::function<void()>& onDevice);
    void showLevelAndPrice(int level, const std::vector<int>& upgPrice, bool equipped,
                           const std::string& picture);
    void upgradeClicked();
    void equipClicked();
};

} // namespace kt_game_skyrift
