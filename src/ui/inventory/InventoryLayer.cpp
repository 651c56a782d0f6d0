// InventoryLayer: layout, then the grid and its selection, then the server's answers.
#include "ui/inventory/InventoryLayer.h"

#include "data/AppConst.h"
#include "data/UserInfo.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "online/AppConnection.h"
#include "online/ServerCall.h"
#include "ui/MessageButtonType.h"
#include "ui/inventory/InventoryShipCell.h"
#include "ui/inventory/UpgradeItemLayer.h"
#include "ui/kit/ButtonFactory.h"
#include "ui/kit/ConnectionScope.h"
#include "ui/kit/PagedGrid.h"
#include "ui/kit/SceneNavigator.h"
#include "ui/kit/VisibleRect.h"
#include "ui/tutorial/TutorialLayer.h"
#include "ui/tutorial/TutorialStep.h"

namespace kt_game_skyrift {

namespace {

// Lays out the inventory screen, fills its grid with owned crafts or bullets, and handles the
// server's answers to equip and upgrade requests. addGrid and showKind feed setupPage, which
// builds the cells and passes one to didSelectCell, which in turn fills the upgrade panel. The
// panel calls back through its owner pointer, to send a request or to report an upgrade made on
// the device; both upgrade paths end in didUpgradeCraft or didUpgradeBullet. Gold, owned lists and
// equipped ids come from the shared UserInfo. addAllLayer has to run after the layer gets its
// size, because the layout is worked out from it.
const e2d::Size PANEL_SIZE(320, 200);
const e2d::Size GRID_SIZE(300, 350);
constexpr float CELL_SIZE = 140;
// Lower-left corners of a page's four cells, top row first. With 140-point cells the right column
// ends at 160 + 140 = 300, the grid's width, and 20 points separate both columns and rows. A
// change to CELL_SIZE, GRID_SIZE or CELLS_PER_PAGE has to be matched here.
const e2d::Vec2 CELL_SLOTS[4] = {{0, 200}, {160, 200}, {0, 40}, {160, 40}};
const e2d::Color4B GOLD_YELLOW(246, 238, 36, 255);
const e2d::Color4B SHADOW(0, 0, 0, 255);

bool tutorialActive() {
    return UserInfo::getInstance()->tutorialActive;
}

// The anchor comes from the caller, so the position is not necessarily a top-left corner. If the
// named frame gives no sprite, an empty one stands in, and callers can place and measure the
// result without a null check.
e2d::Sprite* topLeftSprite(const char* frame, const e2d::Vec2& anchor, const e2d::Vec2& at) {
    e2d::Sprite* sprite = e2d::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) sprite = e2d::Sprite::create();
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    return sprite;
}

e2d::Label* shadowedLabel(const char* font, const std::string& text, float size) {
    e2d::Label* label = e2d::Label::createWithTTF(text, font, size);
    label->enableShadow(SHADOW, e2d::Size(1, -1), 1);
    return label;
}

} // namespace

InventoryLayer* InventoryLayer::create() {
    return e2d::createWithInit<InventoryLayer>();
}

InventoryLayer::~InventoryLayer() {
    e2d::log("******** InventoryLayer destructive");
}

// Builds no children: the size is still unset here, and InventoryScene calls addAllLayer once it
// has set it.
bool InventoryLayer::init() {
    if (!ScreenLayer::init()) {
        return false;
    }
    listenToServer(this);
    return true;
}

// ---- layout ------------------------------------------------------------------------------------

void InventoryLayer::addAllLayer() {
    // The order of the steps matters. The tabs hang from the frame, the panel from the ship tab,
    // the grid from the panel and the footer from the grid. setupPage, run inside addGrid, uses
    // noItemLabel and upgradePanel unchecked, and updateMoney needs the label that addFooter
    // makes. The tutorial comes last, when the buttons it points at exist.
    const e2d::Size size = getContentSize();
    addChild(topLeftSprite(AppConst::SHOP_BACKGROUND, {0.5f, 0.5f}, {size.width / 2, size.height / 2}));
    addHeader();
    addTabs();
    upgradePanel = UpgradeItemLayer::create();
    upgradePanel->setContentSize(PANEL_SIZE);
    upgradePanel->setPosition((size.width - PANEL_SIZE.width) / 2 + 5, shipTab->getPositionY() -
                                                                           shipTab->getContentSize().height -
                                                                           PANEL_SIZE.height - 20);
    // The panel reaches this screen through owner for requests, popups and tutorial steps; with a
    // null owner it skips those calls.
    upgradePanel->owner = this;
    upgradePanel->addAllSubNode();
    addChild(upgradePanel);

    noItemLabel = shadowedLabel(AppConst::FONT_BATMAN, "No item !!!", 22);
    noItemLabel->setTextColor(e2d::Color4B(255, 255, 0, 255));
    // VisibleRect's centre is not relative to this layer, so the layer's own position is
    // subtracted to get a child position.
    noItemLabel->setPosition(VisibleRect::center() - getPosition());
    noItemLabel->setVisible(false);
    addChild(noItemLabel);

    addGrid();
    addFooter();
    updateMoney();
    setBackKeyEnabled(true);
    addPopupLayer();
    addTutorial();
}

void InventoryLayer::addHeader() {
    const e2d::Size size = getContentSize();
    // The logo's right edge sits 20 points past the middle. On a 400-wide layer a 150-wide logo
    // spans 70 to 220, and the title's right edge lands at 400 - (220 - 150) = 330, so both sides
    // keep a margin of 70.
    logo = topLeftSprite(AppConst::SHOP_LOGO, {1, 1}, {size.width / 2 + 20, size.height - 20});
    const e2d::Size logoSize = logo->getContentSize();
    e2d::log("size height :%f size width :%f", logoSize.height, logoSize.width);
    addChild(logo);
    // The title mirrors the logo on the right.
    addChild(topLeftSprite(AppConst::SHOP_INVENTORY, {1, 1},
                           {size.width - (logo->getPositionX() - logoSize.width), logo->getPositionY()}));
    frame = e2d::Sprite::createWithSpriteFrameName(AppConst::SHOP_FRAME);
    frame->setAnchorPoint(e2d::Vec2(0, 1));
    frame->setPosition((size.width - frame->getContentSize().width) / 2,
                       logo->getPositionY() - logoSize.height - 35);
    addChild(frame);
}

void InventoryLayer::addTabs() {
    const float middle = getContentSize().width / 2;
    shipTab = ButtonFactory::createClicking(
        AppConst::SHOP_SHIP_NORMAL, AppConst::SHOP_SHIP_DISABLE,
        [this](e2d::Ref*) {
            // Tabs ignore taps during the tutorial, except the bullet tab at its own step.
            if (!tutorialActive()) switchToShip();
        },
        AppConst::SHOP_SHIP_CLICK);
    shipTab->setAnchorPoint(e2d::Vec2(0, 1));
    const e2d::Size tab = shipTab->getContentSize();
    // The tabs meet at the middle with a 2-point gap, and their lower 12 points overlap the
    // frame's top edge.
    shipTab->setPosition(middle - tab.width - 1, frame->getPositionY() + tab.height - 12);
    addChild(shipTab);
    bulletTab = ButtonFactory::createClicking(
        AppConst::SHOP_BULLET_NORMAL, AppConst::SHOP_BULLET_DISABLE,
        [this](e2d::Ref*) {
            if (tutorialActive() && AppConst::tutorStep != TutorialStep::INVENTORY_BULLET_TAB) return;
            // The bullets are shown before the tutorial moves on, so the equip button that the
            // next step points at already belongs to a bullet.
            switchToBullet();
            if (tutorialActive()) advanceTutorial(TutorialStep::EQUIP_BULLET);
        },
        AppConst::SHOP_BULLET_CLICK);
    bulletTab->setAnchorPoint(e2d::Vec2(0, 1));
    bulletTab->setPosition(middle + 1, shipTab->getPositionY());
    // Matches showingShips, which starts out true; showKind keeps the two tabs opposite from then
    // on.
    bulletTab->setBright(false);
    addChild(bulletTab);
}

void InventoryLayer::addGrid() {
    pages = PagedGrid::create(GRID_SIZE, CELLS_PER_PAGE, [](int slot) { return CELL_SLOTS[slot]; });
    // The grid is placed by its top-left corner, 20 points under the panel.
    pages->setPosition((getContentSize().width - GRID_SIZE.width) / 2,
                       upgradePanel->getPositionY() - 20 - GRID_SIZE.height);
    pages->setPageTurnedCallback([this](PagedGrid*) { updatePageViewIndex(); });
    addChild(pages);
    // The first fill happens before addFooter has made the page label, which is why
    // updatePageViewIndex checks for it.
    setupPage(UserInfo::getInstance()->ownedCrafts, true);
}

void InventoryLayer::addFooter() {
    const float gridLeft = pages->getPositionX();
    const float gridTop = pages->getPositionY() + GRID_SIZE.height;
    const float frameLeft = frame->getPositionX();
    const e2d::Size frameSize = frame->getContentSize();

    pageLabel = shadowedLabel(AppConst::FONT_LIVEWIRED, "1/4", 23);
    pageLabel->setAnchorPoint(e2d::Vec2(0.5f, 0));
    pageLabel->setPosition(frameLeft + frameSize.width / 2, frame->getPositionY() - frameSize.height + 5);
    e2d::log("label height :%f", pageLabel->getContentSize().height);
    addChild(pageLabel);

    // Neither arrow gets a click handler here; both are handed to the grid through attachControls
    // below. Their y, gridTop - 175, is half of the grid's 350 height.
    previousArrow =
        ButtonFactory::create(AppConst::SHOP_PREVIOUS_NORMAL, AppConst::SHOP_PREVIOUS_CLICK, nullptr);
    const float arrowWidth = previousArrow->getContentSize().width;
    previousArrow->setPosition(gridLeft - arrowWidth / 2 - 4, gridTop - 175);
    addChild(previousArrow);
    nextArrow = ButtonFactory::create(AppConst::SHOP_NEXT_NORMAL, AppConst::SHOP_NEXT_CLICK, nullptr);
    nextArrow->setPosition(gridLeft + GRID_SIZE.width + nextArrow->getContentSize().width / 2 + 4,
                           gridTop - 175);
    addChild(nextArrow);
    pages->attachControls(pageLabel, previousArrow, nextArrow);

    // A button with no handler and the same picture for both states, used as a plain icon.
    auto* goldIcon = ButtonFactory::create(AppConst::GOLD_ICON, AppConst::GOLD_ICON, nullptr);
    goldIcon->setAnchorPoint(e2d::Vec2(0, 1));
    goldIcon->setPosition(frameLeft + 30, gridTop - GRID_SIZE.height - 25);
    addChild(goldIcon);
    const e2d::Size icon = goldIcon->getContentSize();
    moneyLabel = shadowedLabel(AppConst::FONT_LIVEWIRED, "0", 26);
    moneyLabel->setAnchorPoint(e2d::Vec2(0, 1));
    moneyLabel->setTextColor(GOLD_YELLOW);
    // Centres the amount vertically beside the icon. Both hang from their top edge, so with an
    // icon 30 high and a label 20 high the label starts 5 points lower.
    moneyLabel->setPosition(goldIcon->getPositionX() + icon.width + 5,
                            goldIcon->getPositionY() -
                                (icon.height - moneyLabel->getContentSize().height) / 2);
    addChild(moneyLabel);

    backButton = ButtonFactory::createClicking(AppConst::SHOP_BACK_NORMAL, AppConst::SHOP_BACK_CLICK,
                                               [this](e2d::Ref*) { backClicked(); });
    backButton->setAnchorPoint(e2d::Vec2(0, 1));
    backButton->setPosition(frameLeft + frameSize.width - backButton->getContentSize().width - 20,
                            gridTop - GRID_SIZE.height - 15);
    addChild(backButton);
}

void InventoryLayer::addTutorial() {
    // Outside the tutorial tutorialLayer stays null, and advanceTutorial then does nothing.
    if (!tutorialActive()) {
        return;
    }
    tutorialLayer = TutorialLayer::create();
    // Set before the first step is shown, so that the overlay can ask this screen for a step's
    // button.
    tutorialLayer->setTargetLocator([this](int step) { return tutorialTarget(step); });
    addChild(tutorialLayer, TUTORIAL_Z);
    tutorialLayer->showClickEquipCraft();
}

// ---- grid and selection ------------------------------------------------------------------------------

void InventoryLayer::setupPage(const std::vector<int>& ids, bool crafts) {
    // Forget the old selection before the cells are replaced; otherwise the next didSelectCell
    // would call clearSelectAnimation on a cell from the previous fill. The cells vector holds
    // plain pointers in the same order as ids.
    selectedCell = nullptr;
    cells.clear();
    const bool any = !ids.empty();
    noItemLabel->setVisible(!any);
    // With nothing owned the panel is hidden and no cell is selected, so selectedCell stays null
    // and the panel keeps its previous ids.
    upgradePanel->setVisible(any);

    std::vector<e2d::ui::Widget*> widgets;
    for (int id : ids) {
        InventoryShipCell* cell = InventoryShipCell::inventoryCell(CELL_SIZE, CELL_SIZE);
        crafts ? cell->setCraftId(id) : cell->setBulletId(id);
        cell->owner = this;
        cells.push_back(cell);
        widgets.push_back(cell);
    }
    pages->setCells(widgets);

    const UserInfo& user = *UserInfo::getInstance();
    const int equipped = crafts ? user.craftId : user.bulletId;
    InventoryShipCell* equippedCell = nullptr;
    for (InventoryShipCell* cell : cells) {
        // The search runs to the end, so if an id occurs twice the later cell is the one selected.
        if ((crafts ? cell->getCraftId() : cell->getBulletId()) == equipped) equippedCell = cell;
    }
    if (equippedCell) {
        didSelectCell(equippedCell);
    } else {
        // Nothing (or nothing owned) equipped: each page's first cell is selected in
        // turn, so the last page's first cell is the one left selected.
        for (size_t i = 0; i < cells.size(); i += CELLS_PER_PAGE) {
            // With 10 items i takes the values 0, 4 and 8, and cell 8 keeps the selection. Each
            // call also refills the panel.
            didSelectCell(cells[i]);
        }
    }
    updatePageViewIndex();
}

void InventoryLayer::updatePageViewIndex() {
    if (pageLabel) {
        pages->refreshControls();
    }
}

void InventoryLayer::didSelectCell(InventoryShipCell* cell) {
    // Choosing the selected cell again changes nothing, not even the panel. To redraw an item
    // after an upgrade, setCraft or setBullet is called on the panel directly.
    if (!cell || cell == selectedCell) {
        return;
    }
    if (selectedCell) {
        selectedCell->clearSelectAnimation();
    }
    selectedCell = cell;
    cell->showSelectAnimation();
    // setCraftId and setBulletId each put -1 in the other id, so a positive bullet id marks a
    // bullet. A new cell starts with 1 in both and would count as a bullet, so its id has to be
    // set before it is selected.
    if (cell->getBulletId() > 0) {
        upgradePanel->setBullet(cell->getBulletId());
    } else {
        upgradePanel->setCraft(cell->getCraftId());
    }
}

void InventoryLayer::switchToShip() {
    // Tapping the tab already shown leaves the cells and the selection as they are.
    if (!showingShips) showKind(true);
}

void InventoryLayer::switchToBullet() {
    if (showingShips) showKind(false);
}

void InventoryLayer::showKind(bool ships) {
    showingShips = ships;
    shipTab->setBright(ships);
    bulletTab->setBright(!ships);
    const UserInfo& user = *UserInfo::getInstance();
    setupPage(ships ? user.ownedCrafts : user.ownedBullets, ships);
}

void InventoryLayer::advanceTutorial(int step) {
    if (tutorialLayer) {
        tutorialLayer->showStep(step);
    }
}

e2d::Node* InventoryLayer::tutorialTarget(int step) const {
    switch (step) {
    case TutorialStep::EQUIP_CRAFT:
    // Both equip steps share one button, because the panel shows either a craft or a bullet.
    case TutorialStep::EQUIP_BULLET:
        return upgradePanel ? upgradePanel->equipButton : nullptr;
    case TutorialStep::INVENTORY_BULLET_TAB:
        return bulletTab;
    case TutorialStep::INVENTORY_BACK:
        return backButton;
    default:
        return nullptr;
    }
}

// ---- money and the server ----------------------------------------------------------------------------

void InventoryLayer::updateMoney() {
    // Copies the gold of the moment into the label; nothing here watches the value, so this has to
    // be called after each change.
    const std::string text = std::to_string(UserInfo::getInstance()->gold);
    e2d::log("money tring : %s", text.c_str());
    moneyLabel->setString(text);
}

void InventoryLayer::showNotEnoughMoneyPopup() {
    showMessage(AppConst::MESS_NOT_ENOUGH_MONEY, OK);
}

// Reached from the panel after an upgrade on the device and from onResponse after one on the
// server. Setting the same id again reloads the cell's picture for the new level. The id goes into
// whichever cell is selected, so the selection must still be the upgraded item.
void InventoryLayer::didUpgradeCraft(int id) {
    e2d::log("upgrade craft");
    updateMoney();
    if (selectedCell) selectedCell->setCraftId(id);
}

void InventoryLayer::didUpgradeBullet(int id) {
    e2d::log("upgrade bullet");
    updateMoney();
    if (selectedCell) selectedCell->setBulletId(id);
}

void InventoryLayer::equip(ItemType type, int id) {
    // The loading panel goes up before the request is sent, so the reply finds it there to take
    // down.
    showLoading();
    AppConnection::getInstance()->equipItem(type, id);
}

void InventoryLayer::upgrade(ItemType type, int id) {
    showLoading();
    AppConnection::getInstance()->upgradeItem(type, id);
}

void InventoryLayer::onResponse(const char* event, int error, const char* /*message*/,
                                e2d::ValueMap /*values*/) {
    // Replies to other calls match neither name and are ignored.
    const std::string name = event;
    if (name == ServerCalls::EQUIP_ITEM.method) {
        e2d::log("---------- InventoryLayer::onResponse equip item");
        hideLoading();
        if (error != 0) {
            showMessage(AppConst::MESS_UNDEFINED_ERROR, OK);
            return;
        }
        // The panel is not redrawn after an equip, so its button is switched off directly.
        upgradePanel->equipButton->setBright(false);
        upgradePanel->equipButton->setEnabled(false);
        if (!tutorialActive()) return;
        // The panel's bulletId is -1 while it shows a craft, so this tells which of the two equip
        // steps was just finished. equipClicked makes the same moves for a player who is not
        // logged in; keep the two in line.
        if (upgradePanel->bulletId < 1) {
            advanceTutorial(TutorialStep::INVENTORY_BULLET_TAB);
        } else {
            AppConst::tutorNextStep = TutorialStep::CLICK_LEVEL_1;
            advanceTutorial(TutorialStep::INVENTORY_BACK);
        }
    } else if (name == ServerCalls::UPGRADE_ITEM.method) {
        e2d::log("---------- InventoryLayer::onResponse upgrade item");
        hideLoading();
        if (error != 0) {
            showMessage(AppConst::MESS_UNDEFINED_ERROR, OK);
        } else if (upgradePanel->bulletId == -1) {
            // The reply's values are not read here. setCraft takes level and price from the
            // profile again, so the profile must hold the new level by now.
            upgradePanel->setCraft(upgradePanel->craftId);
            didUpgradeCraft(upgradePanel->craftId);
        } else {
            upgradePanel->setBullet(upgradePanel->bulletId);
            didUpgradeBullet(upgradePanel->bulletId);
        }
    }
}

// Equip and upgrade failures are not told apart: the event is ignored and only the code is passed
// on.
void InventoryLayer::onFailed(const char* /*event*/, long code, const char* /*message*/) {
    e2d::log("---------- InventoryLayer::onFailed 1");
    ConnectionScope::showFailure(*this, code, {}, ConnectionScope::Wording::ALWAYS_UNDEFINED);
}

// ---- leaving -------------------------------------------------------------------------------------------

void InventoryLayer::backClicked() {
    // During the tutorial the button works only at the step that points to it, while onBackKey
    // ignores the key for the whole tutorial.
    if (!tutorialActive() || AppConst::tutorStep == TutorialStep::INVENTORY_BACK) {
        SceneNavigator::current()->showMapScene();
    }
}

void InventoryLayer::onBackKey() {
    if (tutorialActive()) {
        return;
    }
    // The key closes open popups first; the map is shown only when closePopups reports that it
    // closed none.
    if (!closePopups()) {
        SceneNavigator::current()->showMapScene();
    }
}

} // namespace kt_game_skyrift
