// CustomShopCell: layout of one item, its statistics rows and its buy path.
#include "ui/shop/CustomShopCell.h"

#include <algorithm>
#include <cstdio>

#include "data/AppConst.h"
#include "data/BulletData.h"
#include "data/CraftData.h"
#include "data/GuestEconomy.h"
#include "data/UserInfo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "online/ItemType.h"
#include "ui/ClickSound.h"
#include "ui/kit/ButtonFactory.h"
#include "ui/shop/ShopLayer.h"
#include "ui/tutorial/TutorialLayer.h"
#include "ui/tutorial/TutorialStep.h"

namespace kt_game_skyrift {

namespace {

// Shows one ship or bullet and carries a click on its buy button through to the purchase. init
// builds blank labels and buttons, then one of the setItemData overloads supplies texts, picture
// and buy handler. Both kinds of purchase meet in buyItem, which asks the server for a logged-in
// player and changes the local profile for a guest. Ownership is read from the profile on each
// call, so it also tells whether a guest's purchase worked.
const e2d::Color4B VALUE_YELLOW(246, 238, 36, 255);
const e2d::Color4B SHADOW(0, 0, 0, 255);
constexpr float ROW_Y[4] = {130, 110, 90, 70};
// The one item a new player may buy of each kind while the tutorial runs.
constexpr int TUTORIAL_ITEM_ID = 1;

// The bottom-left anchor makes x the left edge, which setRow relies on to append the value.
e2d::Label* shadowedLabel(const std::string& text, float size) {
    e2d::Label* label = e2d::Label::createWithTTF(text, AppConst::FONT_BATMAN, size);
    label->enableShadow(SHADOW, e2d::Size(1, -1), 1);
    label->setAnchorPoint(e2d::Vec2(0, 0));
    return label;
}

// Expects a format for exactly one double: "%0.1f" turns 3 into 3.0. Output past 31 characters is
// cut.
std::string formatted(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Takes the first entry, so {12, 15} gives 12. An empty list gives 0 for numbers instead of
// undefined behaviour from front().
template <typename T> T levelOne(const std::vector<T>& values) {
    return values.empty() ? T{} : values.front();
}

bool tutorialActive() {
    return UserInfo::getInstance()->tutorialActive;
}

} // namespace

CustomShopCell* CustomShopCell::create() {
    return e2d::createWithInit<CustomShopCell>();
}

bool CustomShopCell::init() {
    if (!e2d::ui::Layout::init()) {
        return false;
    }
    setContentSize(e2d::Size(WIDTH, HEIGHT));
    for (int row = 0; row < 4; ++row) {
        captionLabels[row] = shadowedLabel("", 16);
        captionLabels[row]->setPosition(static_cast<float>(leftMargin), ROW_Y[row]);
        addChild(captionLabels[row]);
        // Left unplaced, because its x depends on the caption's width; setRow places it.
        valueLabels[row] = shadowedLabel("0", 16);
        valueLabels[row]->setTextColor(VALUE_YELLOW);
        addChild(valueLabels[row]);
    }
    nameLabel = shadowedLabel("0", 21);
    nameLabel->setTextColor(VALUE_YELLOW);
    nameLabel->setPosition(static_cast<float>(leftMargin), 150);
    addChild(nameLabel);

    // No handler yet, as the kind of item is unknown until setItemData.
    buyButton = ButtonFactory::create(AppConst::SHOP_BUY_NORMAL, AppConst::SHOP_BUY_CLICK, nullptr,
                                      AppConst::SHOP_BUY_DISABLE);
    buyButton->setAnchorPoint(e2d::Vec2(0, 0));
    addChild(buyButton);

    circleButton = ButtonFactory::create(AppConst::SHOP_CIRCLE, AppConst::SHOP_CIRCLE,
                                         [this](e2d::Ref*, ButtonFactory::TouchEventType type) {
                                             if (ButtonFactory::ended(type)) circleClicked();
                                         });
    circleButton->setPosition(e2d::Vec2(circleButton->getContentSize().width / 2 - 5, 94));
    addChild(circleButton);
    // A child of the cell, not of the button, so the picture stays still while the circle rotates.
    itemImage = e2d::ui::ImageView::create();
    itemImage->setPosition(circleButton->getPosition());
    addChild(itemImage, 1);
    return true;
}

// ---- contents -------------------------------------------------------------------------

std::string CustomShopCell::displayName(const std::string& name) {
    // Counts bytes, not letters. A name that reaches LONG_NAME_BYTES keeps its first 12 and gains
    // three dots.
    return name.size() >= LONG_NAME_BYTES ? name.substr(0, 12) + "..." : name;
}

void CustomShopCell::setRow(int row, const char* caption, const std::string& value) {
    // Set before the width is read below: a caption 40 wide puts the value at leftMargin + 40.
    captionLabels[row]->setString(caption);
    valueLabels[row]->setString(value);
    valueLabels[row]->setPosition(static_cast<float>(leftMargin) + captionLabels[row]->getContentSize().width,
                                  ROW_Y[row]);
}

void CustomShopCell::setItemData(const CraftInfo& craft) {
    craftId = craft.id;
    // -1 marks the unused kind, so only one id is real.
    bulletId = -1;
    setRow(0, "HP: ", std::to_string(craft.HP));
    setRow(1, "Armor: ", std::to_string(levelOne(craft.armor)));
    setRow(2, "Slot: ", std::to_string(levelOne(craft.slots)));
    setRow(3, "Price: ", std::to_string(craft.price));
    nameLabel->setString(displayName(craft.name));
    itemImage->loadTexture(AppConst::getCraftIconTextureName(craft.textureId, 1),
                           e2d::ui::TextureResType::PLIST);
    buyButton->addTouchEventListener([this](e2d::Ref*, ButtonFactory::TouchEventType type) {
        if (ButtonFactory::ended(type)) craftBuyClicked();
    });
    showOwnership(hasShip(craftId), 180);
}

void CustomShopCell::setItemData(const BulletInfo& bullet) {
    bulletId = bullet.id;
    craftId = -1;
    setRow(0, "Damage: ", std::to_string(levelOne(bullet.damage)));
    setRow(1, "Speed: ", formatted("%0.1f", levelOne(bullet.speed)));
    setRow(2, "Reload: ", formatted("%0.1f", levelOne(bullet.reload)));
    setRow(3, "Price: ", std::to_string(bullet.price));
    nameLabel->setString(displayName(bullet.name));
    itemImage->loadTexture(AppConst::getBulletIconTextureName(bullet.textureId, 1),
                           e2d::ui::TextureResType::PLIST);
    buyButton->addTouchEventListener([this](e2d::Ref*, ButtonFactory::TouchEventType type) {
        if (ButtonFactory::ended(type)) bulletBuyClicked();
    });
    showOwnership(hasBullet(bulletId), 173);
}

// Only switches the button off, never on, so the button must still be enabled when an item not yet
// owned is shown.
void CustomShopCell::showOwnership(bool owned, float buyX) {
    buyButton->setPosition(e2d::Vec2(buyX, 27));
    if (owned) {
        markBought();
    }
}

void CustomShopCell::markBought() {
    // Changes the look; setEnabled below stops the clicks.
    buyButton->setBright(false);
    buyButton->setEnabled(false);
}

bool CustomShopCell::hasShip(int id) {
    const std::vector<int>& owned = UserInfo::getInstance()->ownedCrafts;
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

bool CustomShopCell::hasBullet(int id) {
    const std::vector<int>& owned = UserInfo::getInstance()->ownedBullets;
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

// ---- selection ------------------------------------------------------------------------------

void CustomShopCell::circleClicked() {
    e2d::log("click rui nhe");
    ClickSound::play();
    // Passes the cell itself as event data, so a listener can tell which one was picked.
    e2d::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(AppConst::SHOP_CELL_EVENT_NAME,
                                                                            this);
}

void CustomShopCell::startAnimation() {
    // Without this a second call would stack another rotation and double the speed.
    circleButton->stopAllActions();
    circleButton->runAction(e2d::RepeatForever::create(e2d::RotateBy::create(2, 360)));
}

void CustomShopCell::clearAnimation() {
    circleButton->stopAllActions();
    // Stopping leaves the circle at the angle it had reached.
    circleButton->setRotation(0);
}

// ---- buying -------------------------------------------------------------------------------

void CustomShopCell::craftBuyClicked() {
    e2d::log("shipId  :%d", craftId);
    ClickSound::play();
    if (tutorialActive() && craftId != TUTORIAL_ITEM_ID) {
        return;
    }
    buyCraft(craftId);
    // buyCraft returns nothing, so ownership is asked again. A guest has the ship at once; a
    // logged-in player's reply is still to come, and the tutorial does not advance here.
    if (tutorialActive() && AppConst::tutorStep == TutorialStep::BUY_CRAFT && hasShip(craftId) && owner) {
        owner->advanceTutorial(4);
    }
}

void CustomShopCell::bulletBuyClicked() {
    ClickSound::play();
    if (tutorialActive() && bulletId != TUTORIAL_ITEM_ID) {
        return;
    }
    buyBullet(bulletId);
    if (tutorialActive() && hasBullet(bulletId) && owner) {
        // Set first, so the next step is in place when advanceTutorial runs.
        AppConst::tutorNextStep = TutorialStep::MAP_INVENTORY;
        owner->advanceTutorial(6);
    }
}

void CustomShopCell::buyCraft(int id) {
    // Looks the price up by id, so the cell's text plays no part in the sale.
    buyItem(ITEM_TYPE_CRAFT, id, hasShip(id), CraftData::getCraftInfo(id).price, &GuestEconomy::buyCraft);
}

void CustomShopCell::buyBullet(int id) {
    buyItem(ITEM_TYPE_BULLET, id, hasBullet(id), BulletData::getBulletInfo(id).price,
            &GuestEconomy::buyBullet);
}

void CustomShopCell::buyItem(int type, int id, bool owned, int price, GuestBuy guestBuy) {
    if (owned || !owner) {
        return;
    }
    UserInfo& user = *UserInfo::getInstance();
    // Equal is enough: 500 gold buys an item priced 500, 499 does not. Testing before the login
    // branch means a player short of gold sends no request.
    if (user.gold < price) {
        e2d::log("chưa có tiền");
        owner->changeCoint(-1);
    } else if (user.loggedIn) {
        // The profile changes when the server's reply arrives.
        owner->pendingCell = this;
        // pendingCell is set before the request goes out, so the reply can find this cell; the
        // button is not marked as bought yet.
        owner->buy(static_cast<ItemType>(type), id);
    } else if (guestBuy(user, id) == GuestEconomy::Result::DONE) {
        // Reached only when the guest's purchase went through; other results leave the button as
        // it is.
        markBought();
        owner->changeCoint(1);
    }
}

} // namespace kt_game_skyrift
