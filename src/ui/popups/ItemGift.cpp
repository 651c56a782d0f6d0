// ItemGift: the tile's pictures and its three looks.
#include "ui/popups/ItemGift.h"

#include <cstdio>

#include "data/AppConst.h"
#include "engine/scene/Label.h"

namespace kt_game_skyrift {

namespace {
constexpr float ICON_SCALE = 0.78f;
constexpr float ICON_RAISE = 10;
// The tile frame's line, which the amount keeps inside.
constexpr float FRAME_LINE = 3;
} // namespace

ItemGift* ItemGift::create(const std::string& back, const std::string& icon, const std::string& mark,
                           const std::string& text) {
    return e2d::createWithInit<ItemGift>(back, icon, mark, text);
}

// Only gold shows its amount and has a picture of its own for each day; the other known types use
// one fixed icon and a blank text.
ItemGift* ItemGift::createReceivedItemGift(int day, int type, int amount) {
    switch (type) {
    case 0: {
        char dayPicture[32];
        std::snprintf(dayPicture, sizeof dayPicture, AppConst::DAILYGIFT_DAY, day);
        return create(AppConst::DAILYGIFT_BACKICON1, dayPicture, AppConst::DAILYGIFT_MARK,
                      std::to_string(amount));
    }
    case 1:
        return create(AppConst::DAILYGIFT_BACKICON1, AppConst::BULLET_TEXTURE_SIMPLE_1,
                      AppConst::DAILYGIFT_MARK, " ");
    case 2:
        return create(AppConst::DAILYGIFT_BACKICON1, AppConst::CRAFT_ICON, AppConst::DAILYGIFT_MARK, " ");
    default:
        return create("", "", "", "");
    }
}

bool ItemGift::init(const std::string& back, const std::string& icon, const std::string& mark,
                    const std::string& text) {
    if (!e2d::Sprite::init()) {
        return false;
    }
    // A tile without a back picture is still a valid sprite, so the popup can place it and set its
    // state like the others.
    if (back.empty()) {
        return true;
    }
    backPicture = e2d::Sprite::createWithSpriteFrameName(back);
    iconPicture = e2d::Sprite::createWithSpriteFrameName(icon);
    tickMark = e2d::Sprite::createWithSpriteFrameName(mark);
    if (!backPicture || !iconPicture || !tickMark) {
        return true; // the sheet logged the missing frame; the tile stays empty
    }
    backPicture->setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    addChild(backPicture);
    // The picture (coins and "DAY n") is drawn a little smaller and higher than
    // the tile so the amount fits whole under it, inside the tile's frame.
    const e2d::Size backSize = backPicture->getContentSize();
    iconPicture->setScale(ICON_SCALE);
    // Positions count from the back picture's lower left corner, because the icon is its child.
    iconPicture->setPosition(backSize.width / 2, backSize.height / 2 + ICON_RAISE);
    backPicture->addChild(iconPicture);
    const e2d::Size iconSize = iconPicture->getContentSize();
    tickMark->setPosition(iconSize.width / 2, iconSize.height / 2 + 10);
    // As a child of the icon, the tick is scaled and moved along with it.
    iconPicture->addChild(tickMark);
    amountLabel = e2d::Label::createWithTTF(text, AppConst::FONT_LIVEWIRED, 16);
    amountLabel->enableOutline(e2d::Color4B(0, 0, 255, 255), 1);
    amountLabel->setTextColor(e2d::Color4B(255, 255, 0, 255));
    // The content size ignores the scale, hence the factor. With a back and an icon both 100 high,
    // the icon's bottom is at 50 + 10 - 39 = 21, and the amount is centred at (21 + 3) / 2 = 12,
    // midway between the frame line and the icon.
    const float iconBottom = backSize.height / 2 + ICON_RAISE - iconSize.height * ICON_SCALE / 2;
    amountLabel->setPosition(backSize.width / 2, (iconBottom + FRAME_LINE) / 2);
    backPicture->addChild(amountLabel, 10);
    return true;
}

// The state is stored even for a tile without pictures, so getState still answers.
void ItemGift::setState(int newState) {
    state = newState;
    if (!backPicture) {
        return;
    }
    // Indexed by the state, so the order must match the State enum.
    const char* backs[3] = {AppConst::DAILYGIFT_BACKICON1, AppConst::DAILYGIFT_BACKICON2,
                            AppConst::DAILYGIFT_BACKICON3};
    // Keeps the index inside the array: a state out of range leaves the back as it is and hides
    // the tick.
    if (newState >= TAKEN && newState <= UNAVAILABLE) {
        backPicture->setSpriteFrame(backs[newState]);
    }
    tickMark->setVisible(newState == TAKEN);
}

// Days count from 1 and numDays is the number of days already taken, so the next one to take is
// numDays + 1. When today's gift is already received, that next day belongs to tomorrow and is
// unavailable.
int ItemGift::stateOfDay(int day, int numDays, bool receivedToday) {
    if (day <= numDays) return TAKEN;
    if (day == numDays + 1) return receivedToday ? UNAVAILABLE : WAITING;
    return UNAVAILABLE;
}

} // namespace kt_game_skyrift
