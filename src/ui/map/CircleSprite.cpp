// CircleSprite: layout, then looks.
#include "ui/map/CircleSprite.h"

#include "data/AppConst.h"
#include "data/DateTimeUtil.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "ui/map/MapRules.h"

namespace kt_game_skyrift {

namespace {

// Builds one map level from two separate parts: a button that stays on screen, and an information
// part made of the circle with its stars and a layer of labels. init creates the circle first
// because its size becomes the size of the whole node, and the button is centred in that size. The
// setters only change pictures, texts and visibility of the nodes init made, so they need a node
// whose init succeeded.
const e2d::Color4B INFO_SHADOW(93, 64, 64, 255);
const e2d::Size INFO_SHADOW_OFFSET(1.5f, -1.5f);
constexpr int INFO_SHADOW_BLUR = 2;

void setStarPicture(e2d::Sprite* star, bool yellow) {
    star->setSpriteFrame(std::string(yellow ? AppConst::MAP_STAR_YELLOW : AppConst::MAP_STAR_EMPTY));
}

} // namespace

CircleSprite* CircleSprite::create(int galaxyId, int level) {
    return e2d::createWithInit<CircleSprite>(galaxyId, level);
}

bool CircleSprite::init(int galaxy, int levelNumber) {
    // A fully transparent colour: the layer only groups and sizes its children.
    if (!e2d::LayerColor::initWithColor(e2d::Color4B(0, 0, 0, 0))) return false;
    galaxyId = galaxy;
    level = levelNumber;
    // With the anchor honoured and set to the middle, setPosition places the centre, so a caller
    // can pass the level's map point unchanged.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    if (!addCircleWithStars()) return false;
    levelButton = e2d::ui::Button::create(AppConst::MAP_LV_WHITE, "", "", e2d::ui::TextureResType::PLIST);
    if (!levelButton) return false;
    levelButton->setPosition(e2d::Vec2(getContentSize().width / 2, getContentSize().height / 2));
    // A child of this node, not of infoCircle: otherwise hiding the circle would hide the level
    // picture too.
    addChild(levelButton);
    addInfoLayer();
    // Starts with the information hidden; selecting the level reveals it.
    setInfoVisible(false);
    return true;
}

bool CircleSprite::addCircleWithStars() {
    infoCircle = e2d::Sprite::createWithSpriteFrameName(AppConst::MAP_CIRCLE_1);
    if (!infoCircle) return false;
    infoCircle->setAnchorPoint(e2d::Vec2(0, 0));
    setContentSize(infoCircle->getContentSize());
    addChild(infoCircle);
    for (e2d::Sprite*& star : stars) {
        star = e2d::Sprite::createWithSpriteFrameName(AppConst::MAP_STAR_EMPTY);
        if (!star) return false;
        // Stars hang on the circle, so setInfoVisible needs no call for them.
        infoCircle->addChild(star);
    }
    // The outer stars sit one star width to the side and 10 higher. With a circle 100 wide and
    // stars 20 wide: middle (50, 20), left (30, 30), right (70, 30).
    const e2d::Vec2 middle(infoCircle->getContentSize().width / 2, 20);
    const float side = stars[0]->getContentSize().width;
    stars[1]->setPosition(middle);
    stars[0]->setPosition(middle + e2d::Vec2(-side, 10));
    stars[2]->setPosition(middle + e2d::Vec2(side, 10));
    return true;
}

void CircleSprite::addInfoLayer() {
    infoLayer = e2d::Layer::create();
    infoLayer->setContentSize(e2d::Size(100, 100));
    infoLayer->setPosition(e2d::Vec2(55, 10));
    addChild(infoLayer, 10);
    // Placeholder text, as is the time below; setInfoValue replaces both.
    levelLabel = e2d::Label::createWithTTF("LV 2", AppConst::FONT_BATMAN, 27);
    levelLabel->setPosition(e2d::Vec2(50, 90));
    levelLabel->enableShadow(INFO_SHADOW, INFO_SHADOW_OFFSET, INFO_SHADOW_BLUR);
    infoLayer->addChild(levelLabel);
    timeLabel = e2d::Label::createWithTTF("00:00", AppConst::FONT_LIVEWIRED, 25);
    timeLabel->setPosition(levelLabel->getPosition() + e2d::Vec2(0, -22));
    timeLabel->setTextColor(e2d::Color4B(255, 127, 0, 255));
    timeLabel->enableShadow(INFO_SHADOW, INFO_SHADOW_OFFSET, INFO_SHADOW_BLUR);
    infoLayer->addChild(timeLabel);
}

// ---------------------------------------------------------------- state

void CircleSprite::setButtonState(StateButton state) {
    // Kept as well as drawn, since the map reads it back through getButtonState to decide what a
    // tap does.
    buttonState = state;
    const char* picture = MapRules::levelPicture(state);
    levelButton->loadTextures(picture, "", "", e2d::ui::TextureResType::PLIST);
}

void CircleSprite::setNumberOfStar(int count) {
    // The stars fill from the left: left, then middle, then right.
    setStarPicture(stars[0], count >= 1);
    setStarPicture(stars[1], count >= 2);
    setStarPicture(stars[2], count >= 3);
}

void CircleSprite::setInfoValue(const std::string& text, int bestTimeSeconds) {
    levelLabel->setString("LV " + text);
    timeLabel->setString(DateTimeUtil::convertTimeToString(bestTimeSeconds));
}

void CircleSprite::setInfoVisible(bool visible) {
    infoCircle->setVisible(visible);
    infoLayer->setVisible(visible);
}

bool CircleSprite::isInfoVisible() const {
    // The circle and the labels are separate nodes, so both must be showing.
    return infoCircle->isVisible() && infoLayer->isVisible();
}

void CircleSprite::setCanShowInfo(bool can) {
    canShowInfo = can;
    setInfoVisible(false);
}

void CircleSprite::setTouchHandler(const TouchHandler& handler) {
    levelButton->addTouchEventListener(handler);
}

} // namespace kt_game_skyrift
