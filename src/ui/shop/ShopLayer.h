// ShopLayer: the shop screen: crafts and bullet types for gold, three to a
// page, in a ship tab and a bullet tab.
//
// A purchase is checked against the profile's gold on the device first. A
// guest's purchase is then completed on the device (GuestEconomy); a
// logged-in player's is sent to the server behind the loading panel and
// completed by its reply. During the tutorial the shop hosts the overlay of
// the buy steps and refuses every tap that does not belong to the step.
//
// Depends on the screen kit, the catalogues and the profile, the connection
// (buyItem), the shop cell and the tutorial overlay.
#pragma once

#include <vector>

#include "online/IConnectionListener.h"
#include "online/ItemType.h"
#include "ui/kit/ScreenLayer.h"

namespace e2d {
class EventListenerCustom;
class Label;
namespace ui {
class Button;
class Layout;
} // namespace ui
} // namespace e2d

namespace kt_game_skyrift {

class CustomShopCell;
class PagedGrid;
class TutorialLayer;

class ShopLayer : public ScreenLayer, public IConnectionListener {
public:
    static constexpr int CELLS_PER_PAGE = 3;
    static constexpr int POPUP_LAYER_Z = 100;
    static constexpr int TUTORIAL_Z = 10;

    [[nodiscard]] static ShopLayer* create();
    ~ShopLayer() override;
    bool init() override;

    void switchToShip();
    void switchToBullet();
    void buy(ItemType type, int id);
    // n < 0: the "Not enough money !" box; otherwise the gold label follows the profile.
    void changeCoint(int n);
    void onShipCellClick(CustomShopCell* cell);
    // Moves the overlay (when there is one) to a step.
    void advanceTutorial(int step);

    void onResponse(const char* event, int error, const char* message, e2d::ValueMap values) override;
    void onFailed(const char* event, long code, const char* message) override;

    // The cells of each tab, in catalogue order.
    const std::vector<CustomShopCell*>& getShipCells() const { return shipCells; }
    const std::vector<CustomShopCell*>& getBulletCells() const { return bulletCells; }
    bool isShowingShips() const { return showingShips; }

    PagedGrid* shipPages = nullptr;
    PagedGrid* bulletPages = nullptr;
    e2d::Label* goldLabel = nullptr;
    e2d::Label* pageLabel = nullptr;
    e2d::ui::Button* previousArrow = nullptr;
    e2d::ui::Button* nextArrow = nullptr;
    e2d::ui::Button* shipTab = nullptr;
    e2d::ui::Button* bulletTab = nullptr;
    e2d::ui::Button* backButton = nullptr;
    CustomShopCell* selectedCell = nullptr;
    CustomShopCell* pendingCell = nullptr;
    TutorialLayer* tutorialLayer = nullptr;
    int pictureSource = 1;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    ShopLayer() = default;

    void onBackKey() override;

private:
    void addShipPage();
    void addBulletPage();
    PagedGrid* addPages(std::vector<CustomShopCell*>& cells, bool crafts);
    void addTabView();
    void addLogo();
    void addLabels();
    void addArrows();
    void addTutorial();
    void showCatalogue(bool ships);
    void pageviewCallBack(PagedGrid* grid);
    void backClicked();
    e2d::Node* tutorialTarget(int step) const;
    CustomShopCell* cellOf(const std::vector<CustomShopCell*>& cells, bool crafts, int id) const;

    e2d::ui::Layout* root = nullptr;
    e2d::ui::Layout* frame = nullptr;
    e2d::EventListenerCustom* cellListener = nullptr;
    std::vector<CustomShopCell*> shipCells;
    std::vector<CustomShopCell*> bulletCells;
    bool showingShips = true;
};

} // namespace kt_game_skyrift
