// MenuSlideUp: layout, then behaviour.
#include "ui/map/MenuSlideUp.h"

#include "data/AppConst.h"
#include "engine/action/CallFunc.h"
#include "engine/action/Hide.h"
#include "engine/action/MoveBy.h"
#include "engine/action/Sequence.h"
#include "engine/action/Show.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "ui/kit/ButtonFactory.h"
#include "ui/kit/SceneNavigator.h"
#include "ui/map/MapLayer.h"

namespace kt_game_skyrift {

namespace {
// Builds the gear button and the clipped menu behind it, then slides the menu up and down by its
// own height. A gear tap disables the gear, mainClicked picks the direction from the showing flag,
// and the last action of either slide enables the gear again. The owner is optional: without it
// the menu still slides and Back still works, but the inventory and shop buttons do nothing.
const e2d::Size MENU_SIZE(60, 245);
constexpr float BUTTON_SPACING = 60;
constexpr int GEAR_Z = 10;
} // namespace

MenuSlideUp* MenuSlideUp::create() {
    return e2d::createWithInit<MenuSlideUp>();
}

bool MenuSlideUp::init() {
    if (!e2d::Layer::init()) return false;
    setContentSize(MENU_SIZE);
    setIgnoreAnchorPointForPosition(false);
    // The gear has to come first, since addMenu takes the clip's height and the buttons' x from
    // its position. If addGear fails, addMenu is not run.
    return addGear() && addMenu();
}

bool MenuSlideUp::addGear() {
    gearButton =
        ButtonFactory::create(AppConst::MAP_BTN_GEAR, "",
                              [this](e2d::Ref* sender, TouchEventType type) { gearClicked(sender, type); });
    if (!gearButton) return false;
    gearButton->setPosition(e2d::Vec2(30, gearButton->getContentSize().height / 2));
    // The clip is added without a z-order of its own, so this higher one keeps the gear drawn over
    // the menu's lower edge.
    addChild(gearButton, GEAR_Z);
    return true;
}

bool MenuSlideUp::addMenu() {
    menuBackground = e2d::Sprite::createWithSpriteFrameName(AppConst::MAP_MENU_BG);
    if (!menuBackground) return false;
    menuBackground->setAnchorPoint(e2d::Vec2(0, 0));
    const e2d::Size size = menuBackground->getContentSize();
    e2d::DrawNode* stencil = e2d::DrawNode::create();
    stencil->drawSolidRect(e2d::Vec2(0, 0), e2d::Vec2(size.width, size.height), e2d::Color4F(1, 1, 1, 1));
    e2d::ClippingNode* clip = e2d::ClippingNode::create(stencil);
    // The clip starts at the gear's middle and is exactly as large as the background. The menu
    // therefore fills it at y = 0 and lies wholly outside it at y = -height.
    clip->setPosition(e2d::Vec2(0, gearButton->getPositionY()));
    clip->addChild(menuBackground);
    addChild(clip);

    const float x = gearButton->getPositionX();
    backPosition = e2d::Vec2(x, 60);
    // These are positions inside the background, to which the buttons are added, so they travel
    // with it. From 60 for Back, the spacing gives 120 for the inventory and 180 for the shop.
    inventoryPosition = backPosition + e2d::Vec2(0, BUTTON_SPACING);
    shopPosition = inventoryPosition + e2d::Vec2(0, BUTTON_SPACING);
    backButton = ButtonFactory::create(AppConst::MAP_BTN_BACK_NORMAL, AppConst::MAP_BTN_BACK_PRESSED,
                                       [this](e2d::Ref* s, TouchEventType t) { backClicked(s, t); });
    inventoryButton = ButtonFactory::create(AppConst::MAP_BTN_INVENT_NORMAL, AppConst::MAP_BTN_INVENT_PRESSED,
                                            [this](e2d::Ref* s, TouchEventType t) { invenClicked(s, t); });
    shopButton = ButtonFactory::create(AppConst::MAP_BTN_SHOP_NORMAL, AppConst::MAP_BTN_SHOP_PRESSED,
                                       [this](e2d::Ref* s, TouchEventType t) { shopClicked(s, t); });
    if (!backButton || !inventoryButton || !shopButton) return false;
    backButton->setPosition(backPosition);
    inventoryButton->setPosition(inventoryPosition);
    shopButton->setPosition(shopPosition);
    menuBackground->addChild(backButton);
    menuBackground->addChild(inventoryButton);
    menuBackground->addChild(shopButton);

    // Folded away: below its clip, out of sight.
    menuBackground->setPositionY(-size.height);
    menuBackground->setVisible(false);
    return true;
}

// ---------------------------------------------------------------- behaviour

bool MenuSlideUp::tutorialRunning() const {
    // Without an owner no tutorial can hold the menu, so it is free to close.
    return owner && owner->tutorialRunning();
}

void MenuSlideUp::gearClicked(e2d::Ref*, TouchEventType type) {
    if (!ButtonFactory::endedWithClick(type)) return;
    // Disabled until the slide's final callback; otherwise a second tap halfway would start the
    // opposite move on top of the running one.
    gearButton->setEnabled(false);
    mainClicked();
}

void MenuSlideUp::mainClicked() {
    if (showing) {
        disableMenu();
        // Held open by the tutorial: the gear answers again at once.
        if (showing) gearButton->setEnabled(true);
    } else {
        enableMenu();
    }
}

void MenuSlideUp::enableMenu() {
    if (showing) return;
    // Set before the slide begins, so that a repeated call returns at once. The move is relative:
    // run twice, it would carry the menu from -height past 0 to +height, out of its clip.
    showing = true;
    const float height = menuBackground->getContentSize().height;
    menuBackground->runAction(e2d::Sequence::create(e2d::Show::create(),
                                                    e2d::MoveBy::create(SLIDE_SECONDS, e2d::Vec2(0, height)),
                                                    e2d::CallFunc::create([this] {
                                                        gearButton->setEnabled(true);
                                                        // The map hears of the opening only when the menu
                                                        // has come to rest, with its buttons at their final
                                                        // places.
                                                        if (owner) owner->onSlideMenuOpened();
                                                    })));
}

void MenuSlideUp::disableMenu() {
    // When the tutorial refuses the close, showing stays true; mainClicked reads that to tell a
    // refusal from a slide that has started.
    if (tutorialRunning() || !showing) return;
    showing = false;
    const float height = menuBackground->getContentSize().height;
    // Hide comes after the move, so the menu stays visible on its way down.
    menuBackground->runAction(
        e2d::Sequence::create(e2d::MoveBy::create(SLIDE_SECONDS, e2d::Vec2(0, -height)), e2d::Hide::create(),
                              e2d::CallFunc::create([this] { gearButton->setEnabled(true); })));
}

void MenuSlideUp::backClicked(e2d::Ref*, TouchEventType type) {
    if (!ButtonFactory::endedWithClick(type)) return;
    SceneNavigator::current()->showMenuScene();
}

void MenuSlideUp::invenClicked(e2d::Ref*, TouchEventType type) {
    if (!ButtonFactory::endedWithClick(type) || !owner) return;
    owner->openInventory();
}

void MenuSlideUp::shopClicked(e2d::Ref*, TouchEventType type) {
    if (!ButtonFactory::endedWithClick(type) || !owner) return;
    owner->openShop();
}

} // namespace kt_game_skyrift
