// UpgradeItemLayer: the panel's layout, what it shows of an item, and the two buttons.
#include "ui/inventory/UpgradeItemLayer.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "data/AppConst.h"
#include "data/BulletData.h"
#include "data/CraftData.h"
#include "data/GuestEconomy.h"
#include "data/UserInfo.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "online/ItemType.h"
#include "ui/inventory/InventoryLayer.h"
#include "ui/kit/ButtonFactory.h"
#include "ui/tutorial/TutorialStep.h"

namespace kt_game_skyrift {

namespace {

// Shows one craft or bullet with its level, three values and upgrade price, and runs the upgrade
// and equip buttons. setCraft and setBullet choose the item and redraw from the profile; exactly
// one of craftId and bulletId is then positive, and the buttons act on that one. For a logged-in
// player a click becomes a request through owner, and the screen finishes the work when the reply
// comes. Otherwise GuestEconomy changes the profile at once and the panel redraws itself.
// addAllSubNode has to run before either setter, since they write into the labels it makes. The
// height here must match the one the screen gives the panel.
constexpr float PANEL_HEIGHT = 200;

e2d::Label* panelLabel(const std::string& text, float size) {
    e2d::Label* label = e2d::Label::createWithTTF(text, AppConst::FONT_BATMAN, size);
    label->enableShadow(e2d::Color4B(0, 0, 0, 255), e2d::Size(1, -1), 1);
    label->setAnchorPoint(e2d::Vec2(0, 0));
    return label;
}

// Levels count from 1. For {10, 20, 30} level 2 gives 20, while level 0 or 4 gives T{}, which is 0
// for numbers, instead of reading outside the list.
template <typename T> T atLevel(const std::vector<T>& values, int level) {
    return level >= 1 && static_cast<size_t>(level) <= values.size() ? values[static_cast<size_t>(level - 1)]
                                                                     : T{};
}

// Always shows one digit after the point, so 3 becomes "3.0".
std::string oneDecimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%0.1f", value);
    return text;
}

} // namespace

UpgradeItemLayer* UpgradeItemLayer::create() {
    return e2d::createWithInit<UpgradeItemLayer>();
}

// ---- layout ---------------------------------------------------------------------------------

void UpgradeItemLayer::addAllSubNode() {
    // Works from top to bottom, each part placed from an earlier one. The circle's top is at 200 -
    // 10 = 190, the name at 170, the level at 150 and the rows at 125, 105 and 85. The upgrade
    // button hangs under the third row and the equip button under the upgrade button, so moving
    // the name's x or a row shifts what follows.
    circle = e2d::Sprite::createWithSpriteFrameName(AppConst::INVENTORY_CIRCLE);
    const e2d::Size circleSize = circle->getContentSize();
    circle->setAnchorPoint(e2d::Vec2(0, 0));
    circle->setPosition(0, PANEL_HEIGHT - circleSize.height - 10);
    addChild(circle);
    const float circleTop = PANEL_HEIGHT - 10;
    itemImage = e2d::ui::ImageView::create();
    itemImage->setPosition(circle->getPosition() + e2d::Vec2(circleSize.width / 2, circleSize.height / 2));
    addChild(itemImage, 1);

    nameLabel = panelLabel("BULLET", 22);
    nameLabel->setTextColor(titleColor());
    nameLabel->setPosition(circleSize.width + 20, circleTop - 20);
    addChild(nameLabel);
    levelLabel = panelLabel("( Level 1 )", 15);
    levelLabel->setTextColor(levelColor());
    levelLabel->setPosition(nameLabel->getPosition() + e2d::Vec2(0, -20));
    addChild(levelLabel);

    const char* rowCaptions[3] = {"HP: ", "Amor: ", "Slot: "};
    for (int row = 0; row < 3; ++row) {
        captions[row] = panelLabel(rowCaptions[row], 16);
        captions[row]->setPosition(nameLabel->getPositionX(),
                                   circleTop - 20 - 45 - 20.0f * static_cast<float>(row));
        addChild(captions[row]);
        values[row] = panelLabel("0", 16);
        values[row]->setTextColor(titleColor());
        addChild(values[row]);
        // The captions and zeros are placeholders, but this call also gives the value label its
        // first position.
        setValue(captions[row], rowCaptions[row], values[row], "0");
    }

    upgradeButton =
        ButtonFactory::createClicking(AppConst::INVENTORY_UPGRADE_NORMAL, AppConst::INVENTORY_UPGRADE_CLICK,
                                      [this](e2d::Ref*) { upgradeClicked(); });
    upgradeButton->setAnchorPoint(e2d::Vec2(0, 0));
    upgradeButton->setPosition(captions[2]->getPosition() +
                               e2d::Vec2(0, -upgradeButton->getContentSize().height - 5));
    addChild(upgradeButton);
    priceIcon = e2d::Sprite::createWithSpriteFrameName(AppConst::INVENTORY_UPGRADE_MONEY_ICON);
    priceIcon->setAnchorPoint(e2d::Vec2(0, 0));
    priceIcon->setPosition(20, 8);
    // The price and its icon are children of the button, so their positions are relative to it and
    // they move with it.
    upgradeButton->addChild(priceIcon);
    priceLabel = panelLabel("0", 14);
    priceLabel->setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    priceLabel->setTextColor(titleColor());
    priceLabel->setPosition(priceIcon->getContentSize().width + 25 + priceLabel->getContentSize().width / 2,
                            priceLabel->getContentSize().height / 2 + 9);
    upgradeButton->addChild(priceLabel);

    equipButton =
        ButtonFactory::createClicking(AppConst::INVENTORY_EQUIP_NORMAL, AppConst::INVENTORY_EQUIP_CLICK,
                                      [this](e2d::Ref*) { equipClicked(); });
    equipButton->setAnchorPoint(e2d::Vec2(0, 0));
    equipButton->setPosition(upgradeButton->getPosition() +
                             e2d::Vec2(0, -equipButton->getContentSize().height - 5));
    addChild(equipButton);
}

void UpgradeItemLayer::setValue(e2d::Label* caption, const std::string& captionText, e2d::Label* value,
                                const std::string& valueText) {
    // The caption is set first because the value starts where the caption ends, and that width
    // changes between, say, "HP: " and "Speed: ".
    caption->setString(captionText);
    value->setString(valueText);
    value->setPosition(caption->getPositionX() + caption->getContentSize().width, caption->getPositionY());
}

void UpgradeItemLayer::setUpgradeMoney(const std::string& text) {
    // The text comes first, as its width decides where the icon goes. Icon, 4-point gap and text
    // are centred as a group: with a button 120 wide, an icon of 20 and a text of 40, c is 60 + 10
    // + 2 = 72. The text then spans 52 to 92 and the icon 28 to 48, so the group runs from 28 to
    // 92 around the middle, 60.
    priceLabel->setString(text);
    const float iconWidth = priceIcon->getContentSize().width;
    const float c = upgradeButton->getContentSize().width / 2 + iconWidth / 2 + 2;
    priceLabel->setPositionX(c);
    priceIcon->setPositionX(c - priceLabel->getContentSize().width / 2 - iconWidth - 4);
}

// ---- what it shows ----------------------------------------------------------------------------

void UpgradeItemLayer::setCraft(int id) {
    // The -1 in the other id is what onResponse and the click handlers use to tell the kinds
    // apart. Calling this again with the same id is the way to refresh the panel after the profile
    // has changed.
    craftId = id;
    bulletId = -1;
    const CraftInfo craft = CraftData::getCraftInfo(id);
    UserInfo& user = *UserInfo::getInstance();
    const int level = user.levelOfCraft(id);
    const int armor = atLevel(craft.armor, level);
    const int slots = atLevel(craft.slots, level);
    e2d::log("slot :%d amor : %d", slots, armor);
    nameLabel->setString(craft.name);
    setValue(captions[0], "HP: ", values[0], std::to_string(craft.HP));
    setValue(captions[1], "Amor: ", values[1], std::to_string(armor));
    setValue(captions[2], "Slot: ", values[2], std::to_string(slots));
    showLevelAndPrice(level, craft.upgPrice, user.craftId == id, AppConst::craftImageByLevel(id));
}

void UpgradeItemLayer::setBullet(int id) {
    bulletId = id;
    craftId = -1;
    const BulletInfo bullet = BulletData::getBulletInfo(id);
    UserInfo& user = *UserInfo::getInstance();
    const int level = user.levelOfBullet(id);
    nameLabel->setString(bullet.name);
    // The three rows are shared with crafts, so the captions are rewritten along with the values.
    setValue(captions[0], "Speed: ", values[0], oneDecimal(atLevel(bullet.speed, level)));
    setValue(captions[1], "Damage: ", values[1], std::to_string(atLevel(bullet.damage, level)));
    setValue(captions[2], "Reload: ", values[2], oneDecimal(atLevel(bullet.reload, level)));
    showLevelAndPrice(level, bullet.upgPrice, user.bulletId == id, AppConst::bulletImageByLevel(id));
}

void UpgradeItemLayer::showLevelAndPrice(int level, const std::vector<int>& upgPrice, bool equipped,
                                         const std::string& picture) {
    levelLabel->setString("( Level " + std::to_string(level) + " )");
    // An empty price means there is no further upgrade: the button is switched off and reads
    // "max".
    const std::optional<int> price = GuestEconomy::upgradePrice(upgPrice, level);
    upgradeButton->setEnabled(price.has_value());
    upgradeButton->setBright(price.has_value());
    setUpgradeMoney(price ? std::to_string(*price) : "max");
    // An equipped item cannot be equipped again.
    equipButton->setEnabled(!equipped);
    equipButton->setBright(!equipped);
    itemImage->loadTexture(picture, e2d::ui::TextureResType::PLIST);
}

// ---- upgrading ----------------------------------------------------------------------------------

void UpgradeItemLayer::upgradeClicked() {
    // Upgrades are blocked for the whole tutorial, though the button may look enabled.
    if (UserInfo::getInstance()->tutorialActive) {
        return;
    }
    if (craftId > 0) {
        upgradeCaft();
    } else if (bulletId > 0) {
        upgradeBullet();
    }
}

void UpgradeItemLayer::upgradeCaft() {
    e2d::log("upgrade craft");
    // The id is copied so that the callback works on the item that was clicked, not on whatever
    // the panel shows by then.
    const int id = craftId;
    const std::vector<int> prices = CraftData::getCraftInfo(id).upgPrice;
    upgradeItem(ITEM_TYPE_CRAFT, id,
                GuestEconomy::upgradePrice(prices, UserInfo::getInstance()->levelOfCraft(id)), [this, id] {
                    // Runs only for a player who is not logged in. Any result but DONE leaves
                    // panel and screen as they were; on DONE the panel redraws first, then the
                    // screen updates the gold and the cell, the same order as after a server
                    // reply.
                    if (GuestEconomy::upgradeCraft(*UserInfo::getInstance(), id) !=
                        GuestEconomy::Result::DONE)
                        return;
                    setCraft(id);
                    if (owner) owner->didUpgradeCraft(id);
                });
}

void UpgradeItemLayer::upgradeBullet() {
    e2d::log("upgrade bullet");
    const int id = bulletId;
    const std::vector<int> prices = BulletData::getBulletInfo(id).upgPrice;
    upgradeItem(ITEM_TYPE_BULLET, id,
                GuestEconomy::upgradePrice(prices, UserInfo::getInstance()->levelOfBullet(id)), [this, id] {
                    // Changes the profile on the device; the redraw below depends on it, since
                    // setBullet reads the new level from there.
                    if (GuestEconomy::upgradeBullet(*UserInfo::getInstance(), id) !=
                        GuestEconomy::Result::DONE)
                        return;
                    setBullet(id);
                    if (owner) owner->didUpgradeBullet(id);
                });
}

// Shared checks for both kinds, after which the upgrade takes one of two routes: a request through
// owner, or onDevice, called at once. Nothing is deducted here.
void UpgradeItemLayer::upgradeItem(int type, int id, std::optional<int> price,
                                   const std::function<void()>& onDevice) {
    if (!price) {
        return; // the top level: the button is disabled there
    }
    const UserInfo& user = *UserInfo::getInstance();
    e2d::log("gold %d", user.gold);
    e2d::log("coin %d", *price);
    // Gold equal to the price is enough: 100 gold buys an upgrade costing 100, while 99 brings up
    // the popup.
    if (user.gold < *price) {
        e2d::log("not enough money");
        if (owner) owner->showNotEnoughMoneyPopup();
    } else if (user.loggedIn) {
        if (owner) owner->upgrade(static_cast<ItemType>(type), id);
    } else {
        onDevice();
    }
}

// ---- equipping -----------------------------------------------------------------------------------

void UpgradeItemLayer::equipClicked() {
    UserInfo& user = *UserInfo::getInstance();
    if (craftId >= 1) {
        if (user.loggedIn) {
            // Only sends the request. The button state and the tutorial step follow in the
            // screen's onResponse, so neither is touched here.
            if (owner) owner->equip(ITEM_TYPE_CRAFT, craftId);
            return;
        }
        if (GuestEconomy::equipCraft(user, craftId) != GuestEconomy::Result::DONE) return;
        // Redraws with the item now equipped, which switches the equip button off.
        setCraft(craftId);
        if (user.tutorialActive && owner) owner->advanceTutorial(TutorialStep::INVENTORY_BULLET_TAB);
    } else if (bulletId >= 1) {
        if (user.loggedIn) {
            if (owner) owner->equip(ITEM_TYPE_BULLET, bulletId);
            return;
        }
        if (GuestEconomy::equipBullet(user, bulletId) != GuestEconomy::Result::DONE) return;
        setBullet(bulletId);
        if (user.tutorialActive && owner) {
            // Set before the back step is shown, as onResponse does for a logged-in player.
            AppConst::tutorNextStep = TutorialStep::CLICK_LEVEL_1;
            owner->advanceTutorial(TutorialStep::INVENTORY_BACK);
        }
    }
}

} // namespace kt_game_skyrift
