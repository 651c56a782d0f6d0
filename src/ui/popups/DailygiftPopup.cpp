// DailygiftPopup: the tiles from the Gift holder, receiving, and the gold.
#include "ui/popups/DailygiftPopup.h"

#include "data/AppConst.h"
#include "data/Gift.h"
#include "data/UserInfo.h"
#include "engine/base/Log.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "online/AppConnection.h"
#include "online/ServerCall.h"
#include "ui/ClickSound.h"
#include "ui/LoadingPopup.h"
#include "ui/MessagePopup.h"
#include "ui/kit/ButtonFactory.h"
#include "ui/kit/VisibleRect.h"
#include "ui/popups/CoinShower.h"
#include "ui/popups/GoldDisplay.h"
#include "ui/popups/ItemGift.h"

namespace kt_game_skyrift {

namespace {

constexpr int POPUP_Z = 10;
constexpr int GOLD_GIFT = 0;
constexpr int DISABLED_OPACITY = 128;
constexpr int GIFT_COINS = 30;

} // namespace

// Returns null when initPopup fails, so a caller has to check. A good popup is autoreleased and
// lasts only if something adds or retains it.
DailygiftPopup* DailygiftPopup::create() {
    auto* popup = new DailygiftPopup();
    if (!popup->initPopup()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

// initPopup registers this popup with the connection, so it has to be taken off again here, or a
// later reply would be delivered to a deleted object. A connection that does not exist is not
// asked for.
DailygiftPopup::~DailygiftPopup() {
    if (AppConnection::hasInstance()) {
        AppConnection::getInstance()->removeListener(this);
    }
}

bool DailygiftPopup::initPopup() {
    if (!BasePopup::init(e2d::Size(480, 800))) {
        return false;
    }
    setPlainBackground(AppConst::BG_WHEEL);
    closeButton->setAnchorPoint(e2d::Vec2(1, 1));
    closeButton->setPosition(VisibleRect::rightTop() + e2d::Vec2(-10, -10));
    AppConnection::getInstance()->registeListener(this);
    // One loading popup is shared, so it is not a child of this one until a request is running,
    // and it is always detached without cleanup.
    loadingPopup = LoadingPopup::getInstance();
    // Draws at once from whatever the Gift holder has now; a later reply with the gift list draws
    // again.
    updateGUI();
    return true;
}

// ---- layout ----------------------------------------------------------------------------------

e2d::Vec2 DailygiftPopup::tileOffset(int day) {
    // Tiles stand 95 points apart. Days 1 to 4 run from x = -142 (95 - 237) to 143 (380 - 237) at
    // height 95; days 5 to 7 run from -100 (475 - 575) to 90 at height -20.
    const float d = static_cast<float>(day);
    return day <= 4 ? e2d::Vec2(95 * d - 237, 95) : e2d::Vec2(95 * d - 575, -20);
}

// Everything updateGUI draws hangs under one node, so removing that node clears the whole set and
// leaves the close button and any message box alone. On the first call there is nothing to remove.
// lastTile is reset because its tile goes with the node.
void DailygiftPopup::clearGUI() {
    if (content) {
        content->removeFromParentAndCleanup(true);
    }
    content = e2d::Node::create();
    addChild(content, 1);
    lastTile = nullptr;
}

void DailygiftPopup::updateGUI() {
    // A second list reply redraws the tiles instead of stacking another set.
    clearGUI();
    const e2d::Vec2 centre = VisibleRect::center();
    titleSprite = e2d::Sprite::createWithSpriteFrameName(AppConst::DAILYGIFT_TEXT);
    titleSprite->setPosition(centre.x, getContentSize().height * 3 / 4);
    content->addChild(titleSprite);
    panelSprite = e2d::Sprite::createWithSpriteFrameName(AppConst::DAILYGIFT_BG);
    panelSprite->setPosition(centre);
    content->addChild(panelSprite);

    const Gift& gift = *Gift::getInstance();
    for (int day = 1; day <= static_cast<int>(gift.gifts.size()); ++day) {
        const GiftInfo* info = gift.findGift(day);
        if (!info) {
            continue; // a list whose ids are not 1..n: the missing day is left out
        }
        ItemGift* tile = ItemGift::createReceivedItemGift(day, info->type, info->num);
        tile->setPosition(centre + tileOffset(day));
        // With a streak of 2 and nothing received today, days 1 and 2 are taken, day 3 waits and
        // the rest are unavailable.
        const int state = ItemGift::stateOfDay(day, gift.numDays, gift.received);
        tile->setState(state);
        // updateGift and show_Item_Received find today's tile by this tag. Once today's gift is
        // received no tile is waiting, so a redraw then tags none.
        if (state == ItemGift::WAITING) tile->setTag(TODAY_TAG);
        content->addChild(tile);
        lastTile = tile;
    }

    receiveButton = ButtonFactory::create(AppConst::DAILYGIFT_RECEIVE_BTN,
                                          AppConst::DAILYGIFT_RECEIVE_BTN_CLICK, nullptr);
    receiveButton->setPosition(centre + e2d::Vec2(0, -120));
    // With today's gift already received the button gets no listener at all, as well as being
    // disabled.
    if (gift.received) {
        disableReceive();
    } else {
        receiveButton->addTouchEventListener(
            [this](e2d::Ref* s, TouchEventType t) { btnReceivetClicked(s, t); });
    }
    content->addChild(receiveButton);

    // Three arrows for the gaps between the four upper tiles (x = -100, -5, 90) and two for the
    // lower three (x = -55, 40).
    for (int i = 0; i < 5; ++i) {
        auto* arrow = e2d::Sprite::createWithSpriteFrameName(AppConst::DAILYGIFT_ARROW);
        const float x = static_cast<float>(i);
        arrow->setPosition(centre + (i < 3 ? e2d::Vec2(95 * x - 100, 95) : e2d::Vec2(95 * x - 340, -20)));
        content->addChild(arrow);
    }
}

// Finds the tile by its position, so it must compute that position exactly as updateGUI does. A
// day that was left out of the list gives null.
ItemGift* DailygiftPopup::tileOfDay(int day) const {
    const e2d::Vec2 at = VisibleRect::center() + tileOffset(day);
    for (e2d::Node* child : content->getChildren()) {
        auto* tile = dynamic_cast<ItemGift*>(child);
        if (tile && tile->getPosition() == at) return tile;
    }
    return nullptr;
}

void DailygiftPopup::disableReceive() {
    receiveButton->setEnabled(false);
    receiveButton->setOpacity(DISABLED_OPACITY);
}

// ---- receiving ---------------------------------------------------------------------------------

void DailygiftPopup::btnReceivetClicked(e2d::Ref* /*sender*/, TouchEventType type) {
    if (!ButtonFactory::endedWithClick(type)) {
        return;
    }
    if (!Gift::getInstance()->received) {
        // A node can have only one parent, so the shared popup is added only while it hangs
        // nowhere else.
        if (!loadingPopup->getParent()) addChild(loadingPopup, POPUP_Z);
        AppConnection::getInstance()->receiveDailyGift();
    }
    // Disabled right after the tap, before the reply comes, so a second tap cannot send a second
    // request.
    disableReceive();
}

void DailygiftPopup::showError(const char* text) {
    MessagePopup* box = MessagePopup::create(text, OK);
    if (box) addChild(box, POPUP_Z);
}

void DailygiftPopup::onResponse(const char* event, int error, const char* /*message*/,
                                e2d::ValueMap /*values*/) {
    const std::string name = event;
    if (name == ServerCalls::GET_DAILY_GIFT.method) {
        // The reply's values are not read here: the tiles are redrawn from the Gift holder.
        error ? showError(AppConst::MESS_UNDEFINED_ERROR) : updateGUI();
    } else if (name == ServerCalls::RECEIVE_DAILY_GIFT.method) {
        if (error) {
            showError(AppConst::MESS_UNDEFINED_ERROR);
        } else {
            Gift& gift = *Gift::getInstance();
            gift.received = true;
            // The streak grows together with the received flag: 2 becomes 3, so a later redraw
            // shows day 3 as taken and day 4 as unavailable, not waiting.
            gift.numDays += 1;
            updateGift();
        }
    }
    // Runs for every event, but only takes the loading popup down when it hangs here, so one shown
    // by another screen stays up. No cleanup, since the popup is used again.
    if (loadingPopup && loadingPopup->getParent() == this) {
        loadingPopup->removeFromParentAndCleanup(false);
    }
}

void DailygiftPopup::onFailed(const char* /*event*/, long code, const char* /*message*/) {
    e2d::log("---DailygiftPopup::onFailed : %ld", code);
    showError(code == -1 ? AppConst::MESS_UNDEFINED_ERROR : AppConst::MESS_LOST_CONNECTION);
    if (loadingPopup && loadingPopup->getParent() == this) {
        loadingPopup->removeFromParentAndCleanup(false);
    }
}

// Changes only today's tile in place instead of redrawing, so the tile keeps its tag and the coins
// can start from it.
void DailygiftPopup::updateGift() {
    if (auto* today = dynamic_cast<ItemGift*>(content->getChildByTag(TODAY_TAG))) {
        today->setState(ItemGift::TAKEN);
    }
    ClickSound::playEffect(AppConst::SOUND_DAILY_BONUS);
    const GiftInfo* received = Gift::getInstance()->receivedGift.get();
    // Without a received gift the tile is still ticked and the sound played, but no gold is added.
    if (!received) {
        return;
    }
    switch (received->type) {
    case GOLD_GIFT:
        UserInfo::getInstance()->updateGold(received->num);
        // Must follow updateGold, as the parent screen reads the new amount when told. Only the
        // direct parent is asked, and only if it is a GoldDisplay.
        GoldDisplay::notifyParentOf(this);
        e2d::log("Gift: Gold");
        show_Item_Received();
        break;
    case 1:
        e2d::log("Gift: Bullet");
        break;
    case 2:
        e2d::log("Gift: Craft");
        break;
    default:
        break;
    }
}

void DailygiftPopup::show_Item_Received() {
    e2d::Node* today = content->getChildByTag(TODAY_TAG);
    // content is never moved from its origin, so the tile's position in it also serves as a
    // position in this popup.
    CoinShower::burst(this, today ? today->getPosition() : VisibleRect::center(), GIFT_COINS, POPUP_Z);
    ClickSound::playEffect(AppConst::SOUND_COINS_DROP);
}

} // namespace kt_game_skyrift
