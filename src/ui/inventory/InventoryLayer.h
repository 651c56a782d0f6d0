// InventoryLayer: the inventory screen: what the player owns, one kind at a
// time, four to a page, with the upgrade panel above the grid.
//
// Selecting an item shows it in the panel; the equipped item is the one
// selected when the grid is built. A logged-in player's equip and upgrade go
// to the server behind the loading panel (the panel decides when); their
// replies and failures come back here. During the tutorial the inventory
// hosts the overlay of the equip steps.
//
// Depends on the screen kit, the profile, the connection (equipItem,
// upgradeItem), the upgrade panel, the cells and the tutorial overlay.
#pragma once

#include <vector>

#include "online/IConnectionListener.h"
#include "online/ItemType.h"
#include "ui/kit/ScreenLayer.h"

namespace e2d {
class Label;
class Sprite;
namespace ui {
class Button;
}
} // namespace e2d

namespace kt_game_skyrift {

class InventoryShipCell;
class PagedGrid;
class TutorialLayer;
class UpgradeItemLayer;

class InventoryLayer : public ScreenLayer, public IConnectionListener {
public:
    static constexpr int CELLS_PER_PAGE = 4;
    static constexpr int TUTORIAL_Z = 10;

    [[nodiscard]] static InventoryLayer* create();
    ~InventoryLayer() override;

    void addAllLayer();
    void setupPage(const std::vector<int>& ids, bool crafts);
    void updatePageViewIndex();
    void didSelectCell(InventoryShipCell* cell);
    void switchToShip();
    void switchToBullet();
    void equip(ItemType type, int id);
    void upgrade(ItemType type, int id);
    void didUpgradeCraft(int id);
    void didUpgradeBullet(int id);
    void showNotEnoughMoneyPopup();
    void updateMoney();
    void advanceTutorial(int step);

    void onResponse(const char* event, int error, const char* message, e2d::ValueMap values) override;
    void onFailed(const char* event, long code, const char* message) override;

    const std::vector<InventoryShipCell*>& getCells() const { return cells; }
    bool isShowingShips() const { return showingShips; }

    e2d::Sprite* logo = nullptr;
    e2d::Sprite* frame = nullptr;
    e2d::ui::Button* shipTab = nullptr;
    e2d::ui::Button* bulletTab = nullptr;
    UpgradeItemLayer* upgradePanel = nullptr;
    PagedGrid* pages = nullptr;
    e2d::Label* pageLabel = nullptr;
    e2d::Label* moneyLabel = nullptr;
    e2d::ui::Button* nextArrow = nullptr;
    e2d::ui::Button* previousArrow = nullptr;
    e2d::ui::Button* backButton = nullptr;
    e2d::Label* noItemLabel = nullptr;
    InventoryShipCell* selectedCell = nullptr;
    TutorialLayer* tutorialLayer = nullptr;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    InventoryLayer() = default;
    bool init() override;

    void onBackKey() override;

private:
    void addHeader();
    void addTabs();
    void addGrid();
    void addFooter();
    void addTutorial();
    void showKind(bool ships);
    void backClicked();
    e2d::Node* tutorialTarget(int step) const;

    std::vector<InventoryShipCell*> cells;
    bool showingShips = true;
};

} // namespace kt_game_skyrift
