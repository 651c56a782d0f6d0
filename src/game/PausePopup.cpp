// PausePopup: layout and the two answers.
#include "game/PausePopup.h"

#include "data/AppConst.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "ui/kit/ButtonFactory.h"
#include "ui/kit/VisibleRect.h"

namespace kt_game_skyrift {

// Builds a picture and two buttons around the screen centre and turns a finished click into one
// custom event. Both answers end in leaveWith, which closes the popup before it dispatches; the
// inherited close handler takes the Resume path.
PausePopup* PausePopup::create() {
    return e2d::createWithInit<PausePopup>();
}

bool PausePopup::init() {
    if (!BasePopup::init(e2d::Size(380, 280))) {
        return false;
    }
    // The button belongs to the base popup, so it can be hidden only after the base init has
    // succeeded.
    closeButton->setVisible(false);
    const e2d::Vec2 c = VisibleRect::center();

    auto* picture = e2d::Sprite::createWithSpriteFrameName(AppConst::PAUSE_IMG);
    picture->setPosition(c + e2d::Vec2(0, 85));
    addChild(picture);

    resumeButton = ButtonFactory::create(AppConst::BTN_RESUME_NORMAL, AppConst::BTN_RESUME_CLICKED,
                                         [this](e2d::Ref* s, TouchEventType t) { resumeClicked(s, t); });
    resumeButton->setPosition(c + e2d::Vec2(0, 5));
    addChild(resumeButton);

    exitButton = ButtonFactory::create(AppConst::BTN_EXIT_NORMAL, AppConst::BTN_EXIT_CLICKED,
                                       [this](e2d::Ref* s, TouchEventType t) { exitClicked(s, t); });
    // Hung below Resume by its height plus 35: with a height of 70 the centre drops 105, from 5
    // above the screen centre to 100 below it.
    exitButton->setPosition(resumeButton->getPosition() +
                            e2d::Vec2(0, -resumeButton->getContentSize().height - 35));
    addChild(exitButton);
    return true;
}

void PausePopup::leaveWith(const char* eventName) {
    // The popup goes first, so the listener finds the screen clear.
    e2d::EventDispatcher* dispatcher = e2d::Director::getInstance()->getEventDispatcher();
    // Closing can release the popup, so the dispatcher is already in a local and no member is used
    // from here on.
    closePopup();
    dispatcher->dispatchCustomEvent(eventName);
}

void PausePopup::resumeClicked(e2d::Ref* /*sender*/, TouchEventType type) {
    // The handler gets touch phases other than a finished click too; those must not close the
    // popup.
    if (!ButtonFactory::endedWithClick(type)) {
        return;
    }
    leaveWith(AppConst::EVENT_RESUME_GAME);
}

void PausePopup::btnCloseClicked(e2d::Ref* sender, TouchEventType type) {
    resumeClicked(sender, type);
}

void PausePopup::exitClicked(e2d::Ref* /*sender*/, TouchEventType type) {
    if (!ButtonFactory::endedWithClick(type)) {
        return;
    }
    e2d::log("======= PausePopup :: Exit clicked");
    leaveWith(AppConst::EVENT_EXIT_GAME);
}

} // namespace kt_game_skyrift
