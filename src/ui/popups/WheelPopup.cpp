// WheelPopup: layout, the countdown, the spin and its reward.
#include "ui/popups/WheelPopup.h"

#include <cmath>

#include "data/AppConst.h"
#include "data/DateTimeUtil.h"
#include "data/ItemInfo.h"
#include "data/UserInfo.h"
#include "effects/StepNumber.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseCircleActionOut.h"
#include "engine/action/RotateBy.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "online/AppConnection.h"
#include "ui/ClickSound.h"
#include "ui/LoadingPopup.h"
#include "ui/MessagePopup.h"
#include "ui/kit/ButtonFactory.h"
#include "ui/kit/VisibleRect.h"
#include "ui/popups/CoinShower.h"
#include "ui/popups/GoldDisplay.h"

namespace kt_game_skyrift {

namespace {

// Runs a prize wheel from layout to payout. The constructor picks a starting rotation, initPopup
// builds the nodes and registers for server replies, and showGifts places the prizes and starts
// the countdown if no spin is due. A click only sends a request; its reply in onResponse books the
// gold, turns the wheel and queues show_Item_Received. Each turn is worked out from currentSlot,
// which must therefore match the wheel's rotation.
constexpr const char* EVENT_RECEIVE = "rift_receivewheelfortunegift";
constexpr const char* EVENT_LIST = "rift_getwheelfortunegift";
constexpr const char* COUNTDOWN_KEY = "WheelPopup::update_Time_Spin";
constexpr int POPUP_Z = 10;
constexpr float PI = 3.14159265358979f;

} // namespace

WheelPopup::WheelPopup() {
    // A count of 36-degree steps, not a slot number; initPopup turns the sprite by the same count,
    // so currentSlot fits the picture.
    startSlot = e2d::Random::randomInt(1, 9);
    currentSlot = set_Current_Pos_Id(startSlot);
}

WheelPopup* WheelPopup::create() {
    auto* popup = new WheelPopup();
    if (!popup->initPopup()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

WheelPopup::~WheelPopup() {
    // The connection would otherwise go on calling a deleted listener.
    if (AppConnection::hasInstance()) {
        AppConnection::getInstance()->removeListener(this);
    }
}

// ---- arithmetic ----------------------------------------------------------------------------

int WheelPopup::set_Current_Pos_Id(int k) {
    // An unturned wheel has slot 3 on top and each step brings up the next, wrapping after 10: k =
    // 1 gives 4, 7 gives 10, 8 gives 1.
    return k < 8 ? k + 3 : k - 7;
}

// The slot difference can be negative, but the sum stays positive: slot 4 to prize 7 gives 108 +
// 3600 = 3708, slot 10 to prize 1 gives -324 + 3600 = 3276.
float WheelPopup::turnDegrees(int prizeId, int slot) {
    return static_cast<float>(prizeId - slot) * SLOT_DEGREES + FULL_TURNS_DEGREES;
}

int WheelPopup::slotUnderPointer(float rotation) {
    const int steps = static_cast<int>(std::lround(rotation / SLOT_DEGREES));
    // Adding SLOT_COUNT corrects the negative remainder of a backward rotation: -180 degrees is -5
    // steps, so -3 becomes 7 and the slot is 8.
    return ((steps + 2) % SLOT_COUNT + SLOT_COUNT) % SLOT_COUNT + 1;
}

int WheelPopup::coinCount(int amount) {
    // Limits are inclusive: 10 gold gives 5 coins, 11 gives 30.
    if (amount <= 10) return 5;
    if (amount <= 100) return 30;
    if (amount <= 1000) return 70;
    return 100;
}

// ---- layout -----------------------------------------------------------------------------------

bool WheelPopup::initPopup() {
    if (!BasePopup::init(e2d::Size(540, 960))) {
        return false;
    }
    setPlainBackground(AppConst::BG_WHEEL);
    closeButton->setAnchorPoint(e2d::Vec2(1, 1));
    closeButton->setPosition(VisibleRect::rightTop() + e2d::Vec2(-10, -10));

    titleSprite = e2d::Sprite::createWithSpriteFrameName(AppConst::WHEEL_TEXT);
    titleSprite->setPosition(VisibleRect::top().x,
                             VisibleRect::top().y - 2.5f * titleSprite->getContentSize().height);
    addChild(titleSprite);

    wheel = e2d::Sprite::createWithSpriteFrameName(AppConst::WHEELS);
    wheel->setPosition(VisibleRect::center());
    wheel->setRotation(static_cast<float>(startSlot) * SLOT_DEGREES);
    addChild(wheel, 1);
    e2d::log("------------------Random:%d. CurPos:%d", startSlot, currentSlot);

    spinButton = ButtonFactory::create(AppConst::BUTTON_SPIN, AppConst::BUTTON_SPIN_CLICK,
                                       [this](e2d::Ref* s, TouchEventType t) { btn_Spin_Click(s, t); });
    spinButton->setAnchorPoint(e2d::Vec2(0.475f, 0.45f));
    spinButton->setPosition(VisibleRect::center());
    spinButton->setScale(0.8f);
    addChild(spinButton, 3);

    const e2d::Size wheelSize = wheel->getContentSize();
    // In the wheel's own coordinates, since the prizes become its children and turn with it.
    // Centre and radii must be set before showGifts uses them.
    wheelCentre = e2d::Vec2(wheelSize.width / 2, wheelSize.height / 2);
    innerRadius = wheelSize.height / 3.5f;
    outerRadius = wheelSize.height / 2.75f;

    AppConnection::getInstance()->registeListener(this);
    loadingPopup = LoadingPopup::getInstance();
    showGifts();
    return true;
}

// Takes the angle in degrees, counter-clockwise from the right. The rotation points each item's
// top outwards: upright at 90 degrees, tilted by 72 at 18.
void WheelPopup::add_Item_to_Wheel(e2d::Node* node, float angle, float radius) {
    const float radians = angle * PI / 180;
    node->setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    node->setPosition(wheelCentre + e2d::Vec2(radius * std::cos(radians), radius * std::sin(radians)));
    node->setRotation(90 - angle);
    wheel->addChild(node);
}

void WheelPopup::showGifts() {
    for (int i = 0; i < static_cast<int>(ItemInfo::list.size()); ++i) {
        // Centres item i in its slot: 18 degrees for i = 0, 90 for i = 2, the top of the wheel.
        const float angle = SLOT_DEGREES * static_cast<float>(i) + 18;
        add_Item_to_Wheel(e2d::Sprite::createWithSpriteFrameName(AppConst::GOLD_ITEM), angle, innerRadius);
        ItemInfo prize;
        ItemInfo::getItemInfo(i + 1, prize);
        auto* amount = e2d::Label::createWithTTF(std::to_string(prize.num), AppConst::FONT_LIVEWIRED, 24);
        amount->setAlignment(e2d::TextHAlignment::CENTER);
        amount->enableOutline(e2d::Color4B(0, 0, 0, 255), 1);
        add_Item_to_Wheel(amount, angle, outerRadius);
    }
    timeLabel = e2d::Label::createWithTTF(AppConst::TIME_SPIN_FULL, AppConst::FONT_LIVEWIRED, 50);
    timeLabel->setAlignment(e2d::TextHAlignment::CENTER);
    timeLabel->setTextColor(e2d::Color4B(0, 255, 0, 255));
    secondsToNextSpin = ItemInfo::getInstance()->nextTime - AppConnection::getInstance()->getServerTime();
    if (secondsToNextSpin < 1) {
        setReady(true);
    } else {
        setReady(false);
        schedule([this](float dt) { update_Time_Spin(dt); }, 1.0f, COUNTDOWN_KEY);
    }
    timeLabel->setPosition(wheel->getPosition() - e2d::Vec2(0, wheel->getContentSize().height / 2 +
                                                                   2 * timeLabel->getContentSize().height));
    addChild(timeLabel);
    show_user_Gold();
}

// Label, flag and button change together. For false the label prints secondsToNextSpin as it
// stands, so callers refresh it first.
void WheelPopup::setReady(bool ready) {
    canSpin = ready;
    timeLabel->setString(ready ? AppConst::TIME_SPIN_FULL
                               : DateTimeUtil::convertTimeToString(secondsToNextSpin));
    spinButton->setEnabled(ready);
}

void WheelPopup::show_user_Gold() {
    goldCounter = tovik::ui::StepNumber::create();
    goldCounter->setFontTTF(e2d::TTFConfig{AppConst::FONT_LIVEWIRED, 45});
    goldCounter->setTextColor(e2d::Color4B(255, 255, 0, 255));
    goldCounter->enableShadow(e2d::Color4B(0, 0, 0, 255), e2d::Size(1, -1), 1);
    goldCounter->setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    goldCounter->reset(UserInfo::getInstance()->gold);
    addChild(goldCounter);
    goldIcon = e2d::Sprite::createWithSpriteFrameName(AppConst::GOLD_ITEM);
    goldIcon->setAnchorPoint(e2d::Vec2(1, 0.5f));
    addChild(goldIcon);
    placeGold();
}

// Moves the number right by half the icon's width to centre the pair. The icon's right edge lands
// 2 units before the number: 52 left of its centre for a width of 100.
void WheelPopup::placeGold() {
    const e2d::Size counter = goldCounter->getContentSize();
    goldCounter->setPosition(titleSprite->getPosition() +
                             e2d::Vec2(goldIcon->getContentSize().width / 2, -counter.height));
    goldIcon->setPosition(goldCounter->getPosition() + e2d::Vec2(-counter.width / 2 - 2, -counter.height));
}

// Repeats every 0.01 seconds because the number's width can change as it counts. It stops only
// when the counter equals the profile's gold, so the counter must be heading there.
void WheelPopup::update_Pos_User_Gold() {
    placeGold();
    if (goldCounter->getValue() == UserInfo::getInstance()->gold) {
        return;
    }
    runAction(e2d::Sequence::create(e2d::DelayTime::create(0.01f),
                                    e2d::CallFunc::create([this] { update_Pos_User_Gold(); })));
}

void WheelPopup::update_Time_Spin(float /*elapsed*/) {
    // Recomputed from the server clock on each tick, so a late tick causes no drift.
    secondsToNextSpin = ItemInfo::getInstance()->nextTime - AppConnection::getInstance()->getServerTime();
    if (secondsToNextSpin < 1) {
        unschedule(COUNTDOWN_KEY);
        setReady(true);
    } else {
        canSpin = false;
        timeLabel->setString(DateTimeUtil::convertTimeToString(secondsToNextSpin));
    }
}

// ---- spinning -----------------------------------------------------------------------------------

bool WheelPopup::isTurning() const {
    return wheel->getNumberOfRunningActions() > 0;
}

void WheelPopup::btn_Spin_Click(e2d::Ref* /*sender*/, TouchEventType type) {
    // Both tests are needed, as the countdown can set canSpin while the wheel still turns.
    if (!ButtonFactory::endedWithClick(type) || isTurning() || !canSpin) {
        return;
    }
    // Cleared before sending, so a second click during the wait asks for nothing.
    canSpin = false;
    AppConnection& connection = *AppConnection::getInstance();
    connection.receiveWheelFortuneGift();
    e2d::log("----------Next_Time: %d, ------Server_Time: %d", ItemInfo::getInstance()->nextTime,
             connection.getServerTime());
    e2d::log("------------------------Time To Spin: %d", secondsToNextSpin);
}

void WheelPopup::onResponse(const char* event, int error, const char* /*message*/, e2d::ValueMap /*values*/) {
    // Replies to other requests are told apart by name; std::string makes this compare text, not
    // pointers.
    if (std::string(event) != EVENT_RECEIVE || error != 0 || isTurning()) {
        return;
    }
    const ItemInfo& state = *ItemInfo::getInstance();
    ItemInfo prize;
    if (!ItemInfo::getItemInfo(state.id, prize)) {
        e2d::logTagged("ui", "WheelPopup: the server's prize %d is not on the wheel; the spin is ignored",
                       state.id);
        return;
    }
    // Booked before the wheel moves, so closing mid-turn loses no gold; only this popup's counter
    // waits for the stop.
    UserInfo::getInstance()->updateGold(prize.num);
    GoldDisplay::notifyParentOf(this);
    wheel->runAction(e2d::EaseCircleActionOut::create(
        e2d::RotateBy::create(TURN_SECONDS, turnDegrees(prize.id, currentSlot))));
    ClickSound::playEffect(AppConst::SOUND_SPIN_WHEEL);
    secondsToNextSpin = state.nextTime - AppConnection::getInstance()->getServerTime();
    // Must follow turnDegrees, which needs the old slot.
    currentSlot = prize.id;
    lastPrize = prize.num;
    // Lasts as long as the rotation, so the burst begins when the wheel stops. It runs on the
    // popup, so isTurning does not count it.
    runAction(e2d::Sequence::create(e2d::DelayTime::create(TURN_SECONDS),
                                    e2d::CallFunc::create([this] { show_Item_Received(); })));
    // Needs the secondsToNextSpin renewed above, or the label would show the old time.
    setReady(false);
    schedule([this](float dt) { update_Time_Spin(dt); }, 1.0f, COUNTDOWN_KEY);
    e2d::log("------Num: %d", prize.num);
}

void WheelPopup::show_Item_Received() {
    CoinShower::burst(this, VisibleRect::center() + e2d::Vec2(0, outerRadius), coinCount(lastPrize), POPUP_Z);
    ClickSound::playEffect(AppConst::SOUND_COINS_DROP);
    goldCounter->setValue(UserInfo::getInstance()->gold);
    update_Pos_User_Gold();
}

void WheelPopup::onFailed(const char* event, long code, const char* /*message*/) {
    const std::string name = event;
    if (name == EVENT_LIST && loadingPopup && loadingPopup->getParent()) {
        // Detached without cleanup because the instance is shared and can be shown again.
        loadingPopup->removeFromParentAndCleanup(false);
    }
    // Failures of other requests raise no box here.
    if (name != EVENT_LIST && name != EVENT_RECEIVE) {
        return;
    }
    MessagePopup* box = MessagePopup::create(
        code == -1 ? AppConst::MESS_UNDEFINED_ERROR : AppConst::MESS_LOST_CONNECTION, OK);
    if (box) addChild(box, POPUP_Z);
}

// ---- closing ------------------------------------------------------------------------------------

void WheelPopup::btnCloseClicked(e2d::Ref* /*sender*/, TouchEventType type) {
    if (ButtonFactory::endedWithClick(type) && !isTurning()) {
        closePopup();
    }
}

bool WheelPopup::onBackKey() {
    // Runs before closePopup because the callback is a member of the object being closed.
    if (closeCallback) closeCallback();
    closePopup();
    return true;
}

} // namespace kt_game_skyrift
