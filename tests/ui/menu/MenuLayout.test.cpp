// The guest's title screen reads from the top as one sentence: "log in with"
// over the two login buttons, then "or play as guest" over the start
// button; nothing of it overlaps.
#include "../ScreenTestbed.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "ui/menu/MenuLayer.h"
#include "ui/menu/MenuScene.h"

namespace screen_test {
namespace {

class MenuLayout : public ScreenTestbed {};

const e2d::Sprite* caption(const e2d::Node& area, const char* frame) {
    for (const e2d::Node* child : area.getChildren()) {
        const auto* sprite = dynamic_cast<const e2d::Sprite*>(child);
        if (sprite &&
            sprite->isFrameDisplayed(e2d::SpriteFrameCache::getInstance().getSpriteFrameByName(frame)))
            return sprite;
    }
    return nullptr;
}

TEST_F(MenuLayout, TheGuestsCaptionsReadInOrderAndOverlapNothing) {
    MenuLayer& menu = *show(MenuScene::create())->menuLayer;
    const e2d::Sprite* loginBy = caption(*menu.getLoginArea(), AppConst::TEXT_LOGINBY);
    const e2d::Sprite* guest = caption(*menu.getLoginArea(), AppConst::TEXT_PLAYASGUEST);
    ASSERT_NE(loginBy, nullptr);
    ASSERT_NE(guest, nullptr);
    // Top to bottom, each wholly above the next.
    const std::vector<const e2d::Node*> order{loginBy, menu.getFacebookButton(), guest, menu.getStartButton(),
                                              menu.getLeaderboardButton()};
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        EXPECT_GE(order[i]->getBoundingBox().getMinY(), order[i + 1]->getBoundingBox().getMaxY()) << i;
    }
    EXPECT_FLOAT_EQ(menu.getGoogleButton()->getPositionY(), menu.getFacebookButton()->getPositionY());
    EXPECT_FALSE(
        menu.getGoogleButton()->getBoundingBox().intersectsRect(menu.getFacebookButton()->getBoundingBox()));
    EXPECT_GE(menu.getLeaderboardButton()->getBoundingBox().getMinY(),
              menu.getSettingButton()->getBoundingBox().getMaxY())
        << "the settings gear stays clear below";
}

} // namespace
} // namespace screen_test
