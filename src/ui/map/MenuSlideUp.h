// MenuSlideUp: the map's gear button and the menu that slides up out of it
// with the back, inventory and shop buttons. The menu is clipped to its own
// rectangle, so it rises from behind the gear rather than over the map.
//
// Depends on the engine's layer, clipping node, draw node, button and
// actions; the map layer it belongs to.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace e2d {
class Sprite;
namespace ui {
class Button;
}
} // namespace e2d

namespace kt_game_skyrift {

class MapLayer;

class MenuSlideUp : public e2d::Layer {
public:
    using TouchEventType = e2d::ui::Widget::TouchEventType;
    static constexpr float SLIDE_SECONDS = 0.3f;

    [[nodiscard]] static MenuSlideUp* create();
    bool init() override;

    void setOwner(MapLayer* map) { owner = map; }
    // Slides the menu up (when not showing).
    void enableMenu();
    // Slides it down (when showing and no tutorial holds it open).
    void disableMenu();
    void mainClicked();
    bool isShowing() const { return showing; }

    void gearClicked(e2d::Ref* sender, TouchEventType type);
    void backClicked(e2d::Ref* sender, TouchEventType type);
    void invenClicked(e2d::Ref* sender, TouchEventType type);
    void shopClicked(e2d::Ref* sender, TouchEventType type);

    e2d::ui::Button* getGearButton() const { return gearButton; }
    e2d::ui::Button* getBackButton() const { return backButton; }
    e2d::ui::Button* getInventoryButton() const { return inventoryButton; }
    e2d::ui::Button* getShopButton() const { return shopButton; }
    e2d::Sprite* getMenuBackground() const { return menuBackground; }

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    MenuSlideUp() = default;

private:
    bool addGear();
    bool addMenu();
    bool tutorialRunning() const;

    bool showing = false;
    e2d::ui::Button* gearButton = nullptr;
    e2d::Sprite* menuBackground = nullptr;
    e2d::ui::Button* backButton = nullptr;
    e2d::ui::Button* inventoryButton = nullptr;
    e2d::ui::Button* shopButton = nullptr;
    // Where the three buttons were placed; kept for a layout that moves them.
    e2d::Vec2 backPosition, inventoryPosition, shopPosition;
    MapLayer* owner = nullptr;
};

} // namespace kt_game_skyrift
