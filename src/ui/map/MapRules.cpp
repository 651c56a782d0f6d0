// MapRules: see the header.
#include "ui/map/MapRules.h"

#include <algorithm>

#include "data/AppConst.h"
#include "data/DateTimeUtil.h"
#include "ui/tutorial/TutorialStep.h"

namespace kt_game_skyrift {

// Pure decisions for the galaxy map: the functions work from their arguments alone and keep no
// state between calls. Levels and pages count from 1. With a currentLevel of 3, levels 1 to 3 are
// PASSED, 4 is CURRENT and 5 is LOCKED; with -1, level 1 is LOCKED too, because only level 0 would
// match.
StateButton MapRules::levelState(int level, int currentLevel) {
    if (level <= currentLevel) return PASSED;
    if (level == currentLevel + 1) return CURRENT;
    return LOCKED;
}

const char* MapRules::levelPicture(StateButton state) {
    switch (state) {
    case CURRENT:
        return AppConst::MAP_LV_YELLOW;
    case PASSED:
        return AppConst::MAP_LV_GREEN;
    case LOCKED:
        break;
    }
    return AppConst::MAP_LV_WHITE;
}

e2d::Color4B MapRules::pathColor(int k, int currentLevel) {
    return k < currentLevel ? e2d::Color4B(241, 222, 13, 255) : e2d::Color4B(255, 255, 255, 200);
}

bool MapRules::isVeiled(int galaxyId, int unlockedGalaxyId) {
    return unlockedGalaxyId < galaxyId;
}

MapRules::Tap MapRules::levelTap(const TapContext& c) {
    const bool tutorialAllows = !c.tutorialActive || c.tutorStep == TutorialStep::CLICK_LEVEL_1 ||
                                c.tutorStep == TutorialStep::CLICK_LEVEL_2;
    if (!tutorialAllows || c.state == LOCKED) return Tap::IGNORED;
    if (!c.alreadySelected) return Tap::SELECTED;
    // One missing item is enough to send the player shopping. Ownership is tested before the
    // equipped ids, where 0 counts as nothing equipped.
    if (!c.ownsCraft || !c.ownsBullet) return Tap::NEED_SHOP;
    if (c.craftId != 0 && c.bulletId != 0) return Tap::START;
    return Tap::NEED_EQUIP;
}

MapRules::Arrows MapRules::arrows(int page, int pageCount) {
    Arrows shown;
    shown.previous = page > 1 && pageCount > 1;
    shown.next = page < pageCount && pageCount >= 2;
    return shown;
}

int MapRules::nextPage(int page, int pageCount) {
    return std::min(page + 1, pageCount);
}

int MapRules::previousPage(int page) {
    return std::max(page - 1, 1);
}

std::string MapRules::countdownText(int seconds) {
    return DateTimeUtil::convertTimeToString(seconds);
}

} // namespace kt_game_skyrift
