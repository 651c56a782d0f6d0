// ShopLayer: layout, then the tabs and pages, then buying and the server's answer.
#include "ui/shop/ShopLayer.h"

#include "data/AppConst.h"
#include "data/BulletData.h"
#include "data/CraftData.h"
#include "data/UserInfo.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "online/AppConnection.h"
#include "ui/MessageButtonType.h"
#include "ui/kit/ButtonFactory.h"
#include "ui/kit/ConnectionScope.h"
#include "ui/kit/PagedGrid.h"
#include "ui/kit/SceneNavigator.h"
#include "ui/kit/VisibleRect.h"
#include "ui/shop/CustomShopCell.h"
#include "ui/tutorial/TutorialLayer.h"
#include "ui/tutorial/TutorialStep.h"

namespace kt_game_skyrift {

namespace {

// The frame (409 x 617) hangs from the screen's top centre, 125 points down.
const e2d::Size FRAME_SIZE(409, 617);
constexpr float FRAME_TOP_MARGIN = 125;
// Holds three cells of 188 points stacked, 564 in all, so 6 points of the height stay free.
const e2d::Size PAGE_SIZE(378, 570);
const e2d::Color4B GOLD_YELLOW(246, 238, 36, 255);
const e2d::Color4B SHADOW(0, 0, 0, 255);

// Reads the profile afresh each time, so the handlers that call it follow the tutorial's state at
// the moment of the tap, not at the time the shop was built.
bool tutorialActive() {
    return UserInfo::getInstance()->tutorialActive;
}

// Places `node` by its top-left, top-right, bottom-left or bottom-right corner
// against the same corner of a `parent`-sized box, moved inwards by the margins
// (a negative margin moves it outwards).
void alignTopLeft(e2d::Node* node, const e2d::Size& parent, float left, float top) {
    // Adding half the size turns a corner margin into a centre position, so the node must be
    // anchored at its middle and have its final size already. With a top margin of -32 in the
    // 617-high frame, the node's top edge comes to 649, 32 points above the frame.
    const e2d::Size s = node->getContentSize();
    node->setPosition(left + s.width / 2, parent.height - top - s.height / 2);
}
void alignTopRight(e2d::Node* node, const e2d::Size& parent, float right, float top) {
    const e2d::Size s = node->getContentSize();
    node->setPosition(parent.width - right - s.width / 2, parent.height - top - s.height / 2);
}
// Needs no parent size, because the bottom-left corner is the origin of the parent's coordinates.
void alignBottomLeft(e2d::Node* node, float left, float bottom) {
    const e2d::Size s = node->getContentSize();
    node->setPosition(left + s.width / 2, bottom + s.height / 2);
}
void alignBottomRight(e2d::Node* node, const e2d::Size& parent, float right, float bottom) {
    const e2d::Size s = node->getContentSize();
    node->setPosition(parent.width - right - s.width / 2, bottom + s.height / 2);
}

e2d::Label* shadowedLabel(const std::string& text, float size) {
    e2d::Label* label = e2d::Label::createWithTTF(text, AppConst::FONT_LIVEWIRED, size);
    label->enableShadow(SHADOW, e2d::Size(1, -1), 1);
    return label;
}

} // namespace

ShopLayer* ShopLayer::create() {
    return e2d::createWithInit<ShopLayer>();
}

ShopLayer::~ShopLayer() {
    // The listener's lambda holds a bare `this`, and the dispatcher belongs to the director, so a
    // cell event after this point would reach a destroyed layer. The pointer is still null when
    // init() gave up before registering.
    if (cellListener) {
        e2d::Director::getInstance()->getEventDispatcher()->removeEventListener(cellListener);
    }
    e2d::log("Destroy rui nhe ~~~~~~");
}

bool ShopLayer::init() {
    if (!ScreenLayer::init()) {
        return false;
    }
    listenToServer(this);
    const e2d::Rect visible = VisibleRect::getVisibleRect();
    root = e2d::ui::Layout::create();
    root->setContentSize(visible.size);
    root->setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    root->setBackGroundImage(AppConst::SHOP_BACKGROUND, e2d::ui::TextureResType::PLIST);
    root->setPosition(VisibleRect::center());

    frame = e2d::ui::Layout::create();
    frame->setContentSize(FRAME_SIZE);
    frame->setAnchorPoint(e2d::Vec2(0, 0));
    frame->setBackGroundImage(AppConst::SHOP_FRAME, e2d::ui::TextureResType::PLIST);
    // The anchor is the bottom-left corner, so the top margin and the full height are both taken
    // off. In a visible area 960 high the frame's lower edge lies at 960 - 125 - 617 = 218.
    frame->setPosition(e2d::Vec2((visible.size.width - FRAME_SIZE.width) / 2,
                                 visible.size.height - FRAME_TOP_MARGIN - FRAME_SIZE.height));
    root->addChild(frame);

    // The order of these steps matters: addLabels() reads the page text from shipPages, and
    // showCatalogue() below uses both grids, both tabs, the page label and the arrows without null
    // checks.
    addBulletPage();
    addShipPage();
    addTabView();
    addLogo();
    addLabels();
    addArrows();
    cellListener = e2d::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        AppConst::SHOP_CELL_EVENT_NAME, [this](e2d::EventCustom* event) {
            // The user data comes back as a void pointer and is cast unchecked, so whoever sends
            // this event must pass a CustomShopCell pointer or null.
            onShipCellClick(static_cast<CustomShopCell*>(event->getUserData()));
        });
    setBackKeyEnabled(true);
    addChild(root);
    addPopupLayer();
    showCatalogue(true);
    // Last, over everything but the popups: the cells it may move past step 3 exist now.
    addTutorial();
    return true;
}

// ---- layout ----------------------------------------------------------------------------

PagedGrid* ShopLayer::addPages(std::vector<CustomShopCell*>& cells, bool crafts) {
    // Slots count from the top of the page while y grows upwards, hence slot + 1. Slots 0, 1 and 2
    // get y = 382, 194 and 6, and x is (378 - 320) / 2 = 29 for each.
    PagedGrid* grid = PagedGrid::create(PAGE_SIZE, CELLS_PER_PAGE, [](int slot) {
        return e2d::Vec2((PAGE_SIZE.width - CustomShopCell::WIDTH) / 2,
                         PAGE_SIZE.height - CustomShopCell::HEIGHT * static_cast<float>(slot + 1));
    });
    grid->setPosition((FRAME_SIZE.width - PAGE_SIZE.width) / 2, (FRAME_SIZE.height - PAGE_SIZE.height) / 2);
    std::vector<e2d::ui::Widget*> widgets;
    // Generic, because the two catalogues hold different record types; the argument's type selects
    // the matching setItemData() overload.
    auto addCell = [&](auto& item) {
        CustomShopCell* cell = CustomShopCell::create();
        cell->owner = this;
        cell->setItemData(item);
        // The same cell goes into two lists: `cells` keeps catalogue order for lookups by id,
        // `widgets` is what the grid lays out.
        cells.push_back(cell);
        widgets.push_back(cell);
    };
    if (crafts) {
        for (const CraftInfo& craft : CraftData::getListData())
            addCell(craft);
    } else {
        for (const BulletInfo& bullet : BulletData::getListData())
            addCell(bullet);
    }
    grid->setCells(widgets);
    grid->setPageTurnedCallback([this](PagedGrid* turned) { pageviewCallBack(turned); });
    grid->setArrowGuard([] { return !tutorialActive(); });
    frame->addChild(grid);
    return grid;
}

void ShopLayer::addShipPage() {
    shipPages = addPages(shipCells, true);
}

void ShopLayer::addBulletPage() {
    bulletPages = addPages(bulletCells, false);
    bulletPages->setVisible(false);
}

void ShopLayer::addTabView() {
    // Ignored for the whole tutorial, as no step asks for a return to the ships.
    shipTab = ButtonFactory::createClicking(
        AppConst::SHOP_SHIP_NORMAL, AppConst::SHOP_SHIP_CLICK,
        [this](e2d::Ref*) {
            if (!tutorialActive()) switchToShip();
        },
        AppConst::SHOP_SHIP_CLICK);
    alignTopLeft(shipTab, FRAME_SIZE, 12.5f, -32);
    frame->addChild(shipTab);
    bulletTab = ButtonFactory::createClicking(
        AppConst::SHOP_BULLET_NORMAL, AppConst::SHOP_BULLET_CLICK,
        [this](e2d::Ref*) {
            // During the tutorial the tab answers only in its own step. The page is switched
            // before the overlay advances, so the buy button that the next step points at is on
            // the visible page.
            if (tutorialActive() && AppConst::tutorStep != TutorialStep::SHOP_BULLET_TAB) return;
            switchToBullet();
            if (tutorialActive()) advanceTutorial(TutorialStep::BUY_BULLET);
        },
        AppConst::SHOP_BULLET_CLICK);
    alignTopRight(bulletTab, FRAME_SIZE, 12.5f, -32);
    frame->addChild(bulletTab);
}

void ShopLayer::addLogo() {
    auto* logo = e2d::ui::ImageView::create(AppConst::SHOP_LOGO, e2d::ui::TextureResType::PLIST);
    alignTopLeft(logo, FRAME_SIZE, 15, -105);
    frame->addChild(logo);
    auto* shopping = ButtonFactory::create(AppConst::SHOP_SHOPING, AppConst::SHOP_SHOPING, nullptr);
    alignTopRight(shopping, FRAME_SIZE, 15, -105);
    frame->addChild(shopping);
    auto* goldIcon = e2d::ui::ImageView::create(AppConst::GOLD_ICON, e2d::ui::TextureResType::PLIST);
    alignBottomLeft(goldIcon, 20, -40);
    frame->addChild(goldIcon);
    backButton = ButtonFactory::createClicking(AppConst::SHOP_BACK_NORMAL, AppConst::SHOP_BACK_CLICK,
                                               [this](e2d::Ref*) { backClicked(); });
    alignBottomRight(backButton, FRAME_SIZE, 20, -50);
    frame->addChild(backButton);
}

void ShopLayer::addLabels() {
    goldLabel = shadowedLabel(std::to_string(UserInfo::getInstance()->gold), 26);
    goldLabel->setTextColor(GOLD_YELLOW);
    // Anchored at the lower left, so a longer amount grows to the right, away from the gold icon.
    goldLabel->setAnchorPoint(e2d::Vec2(0, 0));
    goldLabel->setPosition(70, -35);
    frame->addChild(goldLabel);
    pageLabel = shadowedLabel(shipPages->pageLabelText(), 23);
    // 204.5 is half the frame's width of 409.
    pageLabel->setPosition(204.5f, 15);
    frame->addChild(pageLabel);
}

void ShopLayer::addArrows() {
    // One pair of arrows serves both grids. They get no click handler here; showCatalogue() hands
    // them to the grid on show.
    previousArrow = ButtonFactory::create(AppConst::SHOP_PREVIOUS_NORMAL, AppConst::SHOP_PREVIOUS_CLICK,
                                          nullptr, AppConst::SHOP_PREVIOUS_CLICK);
    // Half the root's height less half the arrow's, plus the half height that the helper adds,
    // puts the arrow's centre at mid-height. With a root 960 high and an arrow 60 high: 480 - 30 +
    // 30 = 480.
    alignBottomLeft(previousArrow, 15,
                    root->getContentSize().height / 2 - previousArrow->getContentSize().height / 2);
    root->addChild(previousArrow);
    nextArrow = ButtonFactory::create(AppConst::SHOP_NEXT_NORMAL, AppConst::SHOP_NEXT_CLICK, nullptr,
                                      AppConst::SHOP_NEXT_CLICK);
    alignBottomRight(nextArrow, root->getContentSize(), 15,
                     root->getContentSize().height / 2 - nextArrow->getContentSize().height / 2);
    root->addChild(nextArrow);
}

void ShopLayer::addTutorial() {
    if (!tutorialActive()) {
        return;
    }
    tutorialLayer = TutorialLayer::create();
    // Set before the first step is shown, so the overlay can ask for its target from the start.
    tutorialLayer->setTargetLocator([this](int step) { return tutorialTarget(step); });
    // Lies above the shop's content but below POPUP_LAYER_Z, so message boxes can still cover it.
    addChild(tutorialLayer, TUTORIAL_Z);
    tutorialLayer->showClickBuyCraft();
    // A player who bought the first craft before leaving mid-way goes on with the bullets.
    if (CustomShopCell::hasShip(1)) {
        advanceTutorial(TutorialStep::SHOP_BULLET_TAB);
    }
}

// ---- tabs and pages ----------------------------------------------------------------------------

void ShopLayer::switchToShip() {
    showCatalogue(true);
}

void ShopLayer::switchToBullet() {
    showCatalogue(false);
}

// The one place that changes tabs; it keeps the flag, the tab pictures, the visible grid and the
// shared controls in step. It leaves selectedCell alone, so a selection made on one tab outlasts
// the switch.
void ShopLayer::showCatalogue(bool ships) {
    showingShips = ships;
    shipTab->setBright(ships);
    bulletTab->setBright(!ships);
    shipPages->setVisible(ships);
    bulletPages->setVisible(!ships);
    PagedGrid* shown = ships ? shipPages : bulletPages;
    e2d::log(ships ? "Ship curPage %d count %d" : "Bullet curPage %d count %d", shown->getCurrentPage(),
             shown->getPageCount());
    shown->attachControls(pageLabel, previousArrow, nextArrow);
}

void ShopLayer::pageviewCallBack(PagedGrid* grid) {
    e2d::log("pageviewCallBack curPage %d count %d", grid->getCurrentPage(), grid->getPageCount());
}

void ShopLayer::onShipCellClick(CustomShopCell* cell) {
    e2d::log("onShipCellClick");
    // One cell at most is selected across both tabs. A second tap on it changes nothing, so its
    // animation isn't restarted.
    if (!cell || cell == selectedCell) {
        return;
    }
    if (selectedCell) {
        selectedCell->clearAnimation();
    }
    selectedCell = cell;
    selectedCell->startAnimation();
}

void ShopLayer::advanceTutorial(int step) {
    // Without an overlay this does nothing, so callers need not check for one.
    if (tutorialLayer) {
        tutorialLayer->showStep(step);
    }
}

// `crafts` must match the list passed in, since it picks the id field to compare. The unset value
// of both fields is -1. Returns null when no cell has the id.
CustomShopCell* ShopLayer::cellOf(const std::vector<CustomShopCell*>& cells, bool crafts, int id) const {
    for (CustomShopCell* cell : cells) {
        if ((crafts ? cell->craftId : cell->bulletId) == id) return cell;
    }
    return nullptr;
}

// Maps a step to the control the overlay points at. The two buying steps look for the item with id
// 1; a step without a control here, or a missing item, gives null.
e2d::Node* ShopLayer::tutorialTarget(int step) const {
    CustomShopCell* cell = nullptr;
    switch (step) {
    case TutorialStep::BUY_CRAFT:
        cell = cellOf(shipCells, true, 1);
        break;
    case TutorialStep::SHOP_BULLET_TAB:
        return bulletTab;
    case TutorialStep::BUY_BULLET:
        cell = cellOf(bulletCells, false, 1);
        break;
    case TutorialStep::SHOP_BACK:
        return backButton;
    default:
        return nullptr;
    }
    return cell ? cell->buyButton : nullptr;
}

// ---- buying ---------------------------------------------------------------------------------------

void ShopLayer::buy(ItemType type, int id) {
    showLoading();
    AppConnection::getInstance()->buyItem(type, id);
}

// Only the sign of `n` counts; no amount is added. The label is read from the profile, so the
// profile's gold must be updated before the call.
void ShopLayer::changeCoint(int n) {
    if (n < 0) {
        showMessage(AppConst::MESS_NOT_ENOUGH_MONEY, OK);
        return;
    }
    goldLabel->setString(std::to_string(UserInfo::getInstance()->gold));
}

void ShopLayer::onResponse(const char* event, int error, const char* /*message*/, e2d::ValueMap /*values*/) {
    // Compared as a string, since comparing the bare pointers would test addresses. Replies to
    // other requests leave the loading panel and pendingCell untouched.
    if (std::string(event) != "rift_buyitem") {
        return;
    }
    e2d::log("---------- ShopLayer::onResponse 1");
    hideLoading();
    if (error == 0) {
        changeCoint(1);
        if (pendingCell) pendingCell->markBought();
    } else {
        showMessage(AppConst::MESS_UNDEFINED_ERROR, OK);
    }
    // Copied before the pointer is cleared, as the tutorial check below still needs the cell.
    // Clearing on errors too keeps a later reply from marking this cell as bought.
    CustomShopCell* bought = error == 0 ? pendingCell : nullptr;
    pendingCell = nullptr;
    // The tutorial moves on only once the server has the item.
    if (bought && tutorialActive()) {
        // Item and step must both match. Buying another craft during BUY_CRAFT, for instance,
        // leaves the tutorial where it is.
        if (bought->craftId == 1 && AppConst::tutorStep == TutorialStep::BUY_CRAFT) {
            advanceTutorial(TutorialStep::SHOP_BULLET_TAB);
        } else if (bought->bulletId == 1 && AppConst::tutorStep == TutorialStep::BUY_BULLET) {
            // Stored before the overlay moves to SHOP_BACK, because from that step on
            // backClicked() lets the player leave.
            AppConst::tutorNextStep = TutorialStep::MAP_INVENTORY;
            advanceTutorial(TutorialStep::SHOP_BACK);
        }
    }
}

void ShopLayer::onFailed(const char* /*event*/, long code, const char* /*message*/) {
    e2d::log("---------- ShopLayer::onFailed 1");
    // The purchase did not go through, so the cell is forgotten and its buy button stays as it
    // was.
    pendingCell = nullptr;
    ConnectionScope::showFailure(*this, code, {}, ConnectionScope::Wording::ALWAYS_UNDEFINED);
}

// ---- leaving -----------------------------------------------------------------------------------

void ShopLayer::backClicked() {
    if (!tutorialActive() || AppConst::tutorStep == TutorialStep::SHOP_BACK) {
        SceneNavigator::current()->showMapScene();
    }
}

void ShopLayer::onBackKey() {
    // Stricter than the back button: the key is refused in every tutorial step, SHOP_BACK
    // included.
    if (tutorialActive()) {
        return;
    }
    // Open popups take the key first; the shop is left only when closePopups() reports that it
    // closed none.
    if (!closePopups()) {
        SceneNavigator::current()->showMapScene();
    }
}

} // namespace kt_game_skyrift
