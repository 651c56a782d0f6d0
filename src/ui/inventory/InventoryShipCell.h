// InventoryShipCell: one owned item in the inventory's grid: its picture in a
// circle that turns while the item is selected.
//
// A tap on the circle or the picture selects the cell in its inventory.
//
// Depends on the engine's widgets and AppConst's picture names.
#pragma once

#include "engine/ui/Widget.h"

namespace e2d::ui {
class Button;
}

namespace kt_game_skyrift {

class InventoryLayer;

class InventoryShipCell : public e2d::ui::Widget {
public:
    [[nodiscard]] static InventoryShipCell* inventoryCell(float width, float height);
    bool init(float width, float height);

    // The picture follows the item's current level.
    void setCraftId(int id);
    void setBulletId(int id);
    int getCraftId() const { return craftId; }
    int getBulletId() const { return bulletId; }
    void showSelectAnimation();
    void clearSelectAnimation();

    InventoryLayer* owner = nullptr;
    e2d::ui::Button* circleButton = nullptr;
    e2d::ui::Button* pictureButton = nullptr;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    InventoryShipCell() = default;
    using e2d::ui::Widget::init;

private:
    void setPicture(const std::string& frameName);
    void tapped(TouchEventType type);

    int craftId = 1;
    int bulletId = 1;
};

} // namespace kt_game_skyrift
