// HUDLayer: layout, bars, icons and the play clock.
#include "game/HUDLayer.h"

#include "data/AppConst.h"
#include "data/DateTimeUtil.h"
#include "data/UserInfo.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "ui/kit/VisibleRect.h"

namespace kt_game_skyrift {

namespace {

// One key serves both scheduling and unscheduling, so a stop or pause finds the very callback that
// a start or resume registered.
constexpr const char* CLOCK_KEY = "hud_clock";
const e2d::Color4B SHADOW(73, 21, 6, 255);
constexpr float CRAFT_ICON_SCALE = 0.35f;
constexpr float GOLD_ICON_SCALE = 0.7f;
// Our panel picture is opaque where its icon windows, clock and bar slots
// are, so everything sits above it (z 1) rather than behind it.
constexpr int Z_ICON_BG = 2;
// Icons must draw over their backgrounds at 2, and text over both.
constexpr int Z_ICON = 3;
constexpr int Z_TEXT = 4;
// The bar slots fill the panel's width, so the gold hangs just below it.
constexpr float GOLD_BELOW_PANEL = 16;

} // namespace

HUDLayer* HUDLayer::create() {
    return e2d::createWithInit<HUDLayer>();
}

HUDLayer::~HUDLayer() {
    e2d::log("HUDLayer::~HUDLayer");
}

// The order matters: addPanel creates the panel whose size and position addBars and addLabels
// read. The setters and updaters use the bars and labels without a null check, so they need this
// to have succeeded first.
bool HUDLayer::init() {
    if (!e2d::Layer::init()) {
        return false;
    }
    addPanel();
    addBars();
    addLabels();
    return true;
}

// ---- layout -------------------------------------------------------------------

void HUDLayer::addPanel() {
    const float cx = VisibleRect::center().x;
    panel = e2d::Sprite::createWithSpriteFrameName(AppConst::GAME_PANEL);
    // Half the panel's height below the top of the visible area, so that its upper edge meets that
    // top.
    panel->setPosition(cx, VisibleRect::top().y - panel->getContentSize().height / 2);
    addChild(panel, 1);
    const float w = panel->getContentSize().width;
    const float py = panel->getPositionY();

    // The boss's side is the right and the craft's the left, each measured from the panel's own
    // end. placeIcon later copies these positions, so moving a background before its icon exists
    // moves the icon too.
    bossIconBg = e2d::Sprite::createWithSpriteFrameName(AppConst::CRAFT_ICON_BG);
    bossIconBg->setPosition(cx + w / 2 - 39, py);
    addChild(bossIconBg, Z_ICON_BG);
    craftIconBg = e2d::Sprite::createWithSpriteFrameName(AppConst::CRAFT_ICON_BG);
    craftIconBg->setPosition(cx - w / 2 + 40, py);
    addChild(craftIconBg, Z_ICON_BG);
}

void HUDLayer::addBars() {
    const float cx = VisibleRect::center().x;
    const float w = panel->getContentSize().width;
    const float py = panel->getPositionY();

    bossHpBar = e2d::ui::LoadingBar::create(AppConst::BOSS_HP_BAR, e2d::ui::TextureResType::PLIST, 100);
    bossHpBar->setScale9Enabled(true);
    // With nine-slice scaling on, the rectangle marks the part that stretches; the one-point rim
    // before it keeps its shape.
    bossHpBar->setCapInsets(e2d::Rect(1, 1, 106, 10));
    bossHpBar->setDirection(e2d::ui::LoadingBar::Direction::LEFT);
    bossHpBar->setPosition(cx + w / 4 - 11, py - 0.5f);
    addChild(bossHpBar, 2);

    craftHpBar = e2d::ui::LoadingBar::create(AppConst::CRAFT_HP_BAR, e2d::ui::TextureResType::PLIST, 100);
    craftHpBar->setScale9Enabled(true);
    craftHpBar->setCapInsets(e2d::Rect(1, 1, 108, 10));
    // Opposite to the boss bar's direction, so the two bars mirror each other about the panel's
    // centre.
    craftHpBar->setDirection(e2d::ui::LoadingBar::Direction::RIGHT);
    craftHpBar->setPosition(cx - w / 4 + 12, py - 0.5f);
    addChild(craftHpBar, 3);
}

// Gives every text of the panel the same font, yellow and shadow. The label comes back without a
// parent or position; the caller has to set both.
e2d::Label* HUDLayer::makeLabel(const std::string& text, float fontSize) {
    auto* label = e2d::Label::createWithTTF(text, AppConst::FONT_LIVEWIRED, fontSize);
    label->setTextColor(e2d::Color4B(255, 255, 0, 255));
    label->enableShadow(SHADOW, e2d::Size(1, -2), 2);
    return label;
}

void HUDLayer::addLabels() {
    const float cx = VisibleRect::center().x;
    const float py = panel->getPositionY();

    // This text stands until the clock's first tick, since startTimer sets only the count and
    // leaves the label alone.
    timeLabel = makeLabel("00:00", 25);
    timeLabel->setPosition(panel->getPosition() + e2d::Vec2(0, -27));
    addChild(timeLabel, Z_TEXT);

    levelLabel = makeLabel("1-10", 27);
    levelLabel->setPosition(cx + 2, py);
    addChild(levelLabel, Z_TEXT);

    goldIcon = e2d::Sprite::createWithSpriteFrameName(AppConst::GOLD_ICON);
    goldIcon->setScale(GOLD_ICON_SCALE);
    goldIcon->setPosition(VisibleRect::left().x + 87,
                          py - panel->getContentSize().height / 2 - GOLD_BELOW_PANEL);
    addChild(goldIcon, Z_TEXT);

    goldLabel = makeLabel(std::to_string(UserInfo::getInstance()->gold), 25);
    // The content size ignores the node's scale, so the scale is multiplied in by hand: an icon 40
    // wide reaches 40 * 0.7 / 2 = 14 from its centre. Adding half the label's width then leaves a
    // gap of 2 between icon and text.
    const float iconHalf = goldIcon->getContentSize().width * GOLD_ICON_SCALE / 2;
    goldLabel->setPosition(goldIcon->getPosition() +
                           e2d::Vec2(iconHalf + goldLabel->getContentSize().width / 2 + 2, 0));
    addChild(goldLabel, Z_TEXT);
}

// ---- bars and icons ---------------------------------------------------------------

void HUDLayer::setBossHP(int max) {
    bossMaxHp = max;
    bossHpBar->setPercent(100);
    bossHpBar->setVisible(true);
}

void HUDLayer::setCraftHP(int max) {
    craftMaxHp = max;
    craftHpBar->setPercent(100);
    craftHpBar->setVisible(true);
}

// The fill is the share of the maximum: 30 of 120 gives 25 percent. The casts keep the fraction,
// which integer division would cut to 0. While no maximum is set the fill is left as it is, which
// avoids dividing by zero.
void HUDLayer::updateBar(e2d::ui::LoadingBar* bar, int hp, int max) {
    if (max > 0) {
        bar->setPercent(static_cast<float>(hp) / static_cast<float>(max) * 100.0f);
    }
    // Checked apart from the maximum, so zero hides the bar even when none was set. It stays
    // hidden until setBossHP or setCraftHP shows it again.
    if (hp == 0) {
        bar->setVisible(false);
    }
}

void HUDLayer::updateBossHP(int hp) {
    updateBar(bossHpBar, hp, bossMaxHp);
}

void HUDLayer::updateCraftHP(int hp) {
    updateBar(craftHpBar, hp, craftMaxHp);
}

// The first call creates the icon over its background; later calls only swap the picture, keeping
// the place and scale of the first, so their scale argument has no effect. The caller must store
// the returned pointer, or the next call would add a second icon.
e2d::ui::ImageView* HUDLayer::placeIcon(e2d::ui::ImageView* icon, e2d::Sprite* iconBg,
                                        const std::string& frameName, float scale) {
    if (icon) {
        icon->loadTexture(frameName, e2d::ui::TextureResType::PLIST);
        return icon;
    }
    icon = e2d::ui::ImageView::create(frameName, e2d::ui::TextureResType::PLIST);
    icon->setScale(scale);
    icon->setPosition(iconBg->getPosition());
    addChild(icon, Z_ICON);
    return icon;
}

void HUDLayer::setBossIcon(const std::string& frameName) {
    bossIcon = placeIcon(bossIcon, bossIconBg, frameName, 1.0f);
}

void HUDLayer::setCraftIcon(const std::string& frameName) {
    craftIcon = placeIcon(craftIcon, craftIconBg, frameName, CRAFT_ICON_SCALE);
}

void HUDLayer::updateLevel(int galaxyId, int level) {
    levelLabel->setString(std::to_string(galaxyId) + "-" + std::to_string(level));
}

// Nothing here watches the player's gold, so this has to be called after each change. The label is
// placed by its centre, which must move as the number grows: a text 20 wider shifts it by 10, and
// the left edge stays put.
void HUDLayer::updateGold() {
    goldLabel->setString(std::to_string(UserInfo::getInstance()->gold));
    // Measured without the icon's scale, so the label lands a little further right.
    const float iconHalf = goldIcon->getContentSize().width / 2;
    goldLabel->setPosition(goldIcon->getPosition() +
                           e2d::Vec2(iconHalf + goldLabel->getContentSize().width / 2 + 2, 0));
}

// ---- clock -------------------------------------------------------------------------

void HUDLayer::startTimer() {
    seconds = 0;
    schedule([this](float dt) { updateTime(dt); }, 1.0f, CLOCK_KEY);
}

// The count is kept, so getTime still gives the final time afterwards.
void HUDLayer::stopTimer() {
    unschedule(CLOCK_KEY);
}

void HUDLayer::pauseTimer() {
    unschedule(CLOCK_KEY);
}

// Unlike startTimer this leaves the count alone, so the clock goes on from where it was paused.
void HUDLayer::resumeTimer() {
    schedule([this](float dt) { updateTime(dt); }, 1.0f, CLOCK_KEY);
}

// Counts calls, not measured time: each call is worth one second whatever interval it is passed,
// so only the one-second schedule should drive it.
void HUDLayer::updateTime(float /*dt*/) {
    seconds += 1;
    timeLabel->setString(DateTimeUtil::convertTimeToString(seconds));
}

int HUDLayer::getTime() {
    e2d::log("--------- HUD time = %d", seconds);
    return seconds;
}

void HUDLayer::showPauseBtn(bool /*show*/) {}

} // namespace kt_game_skyrift
