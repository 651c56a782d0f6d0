// ResultPopup: layout of both outcomes, the stars and the buttons.
#include "game/ResultPopup.h"

#include "data/AppConst.h"
#include "data/DateTimeUtil.h"
#include "engine/app/Director.h"
#include "engine/app/ScreenCapture.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/Star.h"
#include "online/SocialShare.h"
#include "ui/kit/ButtonFactory.h"
#include "ui/kit/VisibleRect.h"

namespace kt_game_skyrift {

namespace {

// Copies a finished level's result into the popup, then builds one of two layouts: a win gets the
// report, stars, next and share buttons, a loss only a failure picture with replay and exit.
// Replay, next and exit go through leaveWith, which closes the popup and then dispatches an event.
// The share buttons leave it open: they capture the screen and pass the image path on from a
// callback that runs later, so the popup is kept alive until then.
const e2d::Color4B TEXT_COLOR(251, 194, 38, 255);
const e2d::Color4B SHADOW(0, 0, 0, 255);

} // namespace

ResultPopup* ResultPopup::create(ResultInfo& result) {
    return e2d::createWithInit<ResultPopup>(result);
}

bool ResultPopup::init(ResultInfo& result) {
    // Chosen before the base init, which needs the size to build the panel.
    const e2d::Size panel = result.isWin ? e2d::Size(419, 506) : e2d::Size(418, 470);
    if (!BasePopup::init(panel)) {
        return false;
    }
    if (result.isWin) {
        // The inner rectangle leaves equal borders in the win panel: 35 + 349 + 35 = 419 across
        // and 42 + 422 + 42 = 506 down. A change of panel size should be checked against these
        // numbers.
        background->setSpriteFrameName(AppConst::POPUP_RESULT_BG_WIN, e2d::Rect(35, 42, 349, 422));
    } else {
        background->setSpriteFrameName(AppConst::POPUP_RESULT_BG_LOSE, e2d::Rect(50, 50, 318, 325));
    }
    // Set after the frame, so that the panel size holds whatever size the new picture brings.
    background->setContentSize(panel);
    // The values are copied before any layout, because addWinReport reads the members and not the
    // result, which is not kept.
    galaxyId = result.galaxyId;
    level = result.level;
    isWin = result.isWin;
    gold = result.gold;
    bonus = result.bonus;
    time = result.time;
    stars = result.stars;
    closeButton->setVisible(false);

    // The total label and the next and share buttons are created for a win only, so code that uses
    // those members has to allow for a loss.
    if (isWin) {
        addWinReport();
        addWinButtons();
    } else {
        auto* failed = e2d::Sprite::createWithSpriteFrameName(AppConst::POPUP_RESULT_TEXT_FAILED);
        failed->setPosition(VisibleRect::center() + e2d::Vec2(0, 40));
        addChild(failed);
        addLossButtons();
    }
    return true;
}

// ---- layout -----------------------------------------------------------------------

e2d::Label* ResultPopup::addValue(const std::string& text, float fontSize, const e2d::Vec2& info,
                                  const e2d::Size& infoSize, float yFromTop) {
    // The label is placed by its centre, so its own half width is added to keep the left edges in
    // line. With the panel at x 200 and 100 wide, a label 40 wide gets its centre at 200 + 50 + 20
    // + 20 = 290 and its left edge at 270, and a longer text starts there too.
    auto* label = e2d::Label::createWithTTF(text, AppConst::FONT_BATMAN, fontSize);
    label->setTextColor(TEXT_COLOR);
    label->enableShadow(SHADOW, e2d::Size(2, -2), 2);
    // Left-aligned 20 points right of the info panel.
    label->setPosition(info.x + infoSize.width / 2 + 20 + label->getContentSize().width / 2,
                       info.y + infoSize.height / 2 - yFromTop);
    addChild(label);
    return label;
}

void ResultPopup::addWinReport() {
    const e2d::Vec2 c = VisibleRect::center();
    auto* complete = e2d::Sprite::createWithSpriteFrameName(AppConst::POPUP_RESULT_TEXT_COMPLETE);
    complete->setPosition(c + e2d::Vec2(0, 130));
    addChild(complete);

    // From here each piece is placed relative to the one before it: the level label from the
    // title, the info panel from the label, the values from the panel. Moving the title moves them
    // all.
    auto* levelLabel = e2d::Label::createWithTTF(
        "Level " + std::to_string(galaxyId) + "-" + std::to_string(level), AppConst::FONT_LIVEWIRED, 30);
    levelLabel->setTextColor(TEXT_COLOR);
    levelLabel->enableShadow(SHADOW, e2d::Size(1, -1), 1);
    levelLabel->setPosition(complete->getPosition() + e2d::Vec2(0, -30));
    addChild(levelLabel);

    auto* info = e2d::Sprite::createWithSpriteFrameName(AppConst::POPUP_RESULT_INFO);
    const e2d::Size infoSize = info->getContentSize();
    // Half of both heights plus 20 leaves a gap of 20 between label and panel: heights of 30 and
    // 120 put the panel's centre 15 + 60 + 20 = 95 below the label's.
    info->setPosition(levelLabel->getPosition() +
                      e2d::Vec2(-40, -levelLabel->getContentSize().height / 2 - infoSize.height / 2 - 20));
    addChild(info);

    const e2d::Vec2 at = info->getPosition();
    addValue(DateTimeUtil::convertTimeToString(time), 18, at, infoSize, 7);
    addValue(std::to_string(gold), 18, at, infoSize, 33);
    addValue(std::to_string(bonus), 18, at, infoSize, 60);
    // The sum is computed for display here; gold 300 and bonus 45 show as 345.
    totalLabel = addValue(std::to_string(gold + bonus), 30, at, infoSize, 100);
    totalLabel->setLocalZOrder(10);
    createStars(stars);
}

void ResultPopup::createStars(int earned) {
    const e2d::Vec2 c = VisibleRect::center();
    for (int i = 0; i < 3; ++i) {
        Star* star = Star::create();
        // The first `earned` stars get state 1 and the rest 0: two earned give 1, 1, 0. Zero or
        // less lights none, and more than three lights all three.
        star->setState(i < earned ? 1 : 0);
        const float w = star->getContentSize().width;
        // The outer stars stand a star's width plus 20 from the middle one, which sits 20 higher:
        // a width of 60 gives x offsets of -80, 0 and 80.
        const e2d::Vec2 offsets[3] = {{-w - 20, 190}, {0, 210}, {w + 20, 190}};
        star->setPosition(c + offsets[i]);
        addChild(star);
    }
}

e2d::ui::Button* ResultPopup::addButton(const char* normal, const char* pressed, Handler handler) {
    // The callback holds a plain pointer to the popup and takes no reference; the button is the
    // popup's child. Callers must position the returned button themselves.
    auto* button = ButtonFactory::create(
        normal, pressed, [this, handler](e2d::Ref* s, TouchEventType t) { (this->*handler)(s, t); });
    addChild(button);
    return button;
}

// Leaves both buttons unplaced, since the two outcomes arrange them differently; the caller must
// set their positions afterwards.
void ResultPopup::addReplayAndExit() {
    replayButton = addButton(AppConst::POPUP_RESULT_BTN_REPLAY_NORMAL,
                             AppConst::POPUP_RESULT_BTN_REPLAY_PRESSED, &ResultPopup::replayClicked);
    exitButton = addButton(AppConst::POPUP_RESULT_BTN_EXIT_2_NORMAL,
                           AppConst::POPUP_RESULT_BTN_EXIT_2_PRESSED, &ResultPopup::exitClicked);
}

void ResultPopup::addWinButtons() {
    const e2d::Vec2 c = VisibleRect::center();
    addReplayAndExit();
    e2d::ui::Button* replay = replayButton;
    e2d::ui::Button* exit = exitButton;
    auto* next = nextButton = addButton(AppConst::POPUP_RESULT_BTN_NEXT_NORMAL,
                                        AppConst::POPUP_RESULT_BTN_NEXT_PRESSED, &ResultPopup::nextClicked);
    const float replayW = replay->getContentSize().width;
    const float exitW = exit->getContentSize().width;
    // The offset uses the full button width: if all three buttons are 80 wide, the outer centres
    // lie 110 from the middle one and the gaps are 30.
    replay->setPosition(c + e2d::Vec2(-replayW - 30, -90));
    exit->setPosition(c + e2d::Vec2(exitW + 30, -90));
    next->setPosition(c + e2d::Vec2(0, -90));

    auto* share = e2d::Sprite::createWithSpriteFrameName(AppConst::TEXT_SHARE);
    share->setPosition(c + e2d::Vec2(0, -160));
    addChild(share);
    auto* fb = facebookButton =
        addButton(AppConst::BTN_SHARE_FB_NORMAL, AppConst::BTN_SHARE_FB_CLICKED, &ResultPopup::fbClicked);
    fb->setPosition(c + e2d::Vec2(-replayW / 2 - 30, -200));
    auto* gg = googleButton = addButton(AppConst::BTN_SHARE_GOOGLE_NORMAL, AppConst::BTN_SHARE_GOOGLE_CLICKED,
                                        &ResultPopup::ggClicked);
    gg->setPosition(c + e2d::Vec2(exitW / 2 + 30, -200));
}

void ResultPopup::addLossButtons() {
    const e2d::Vec2 c = VisibleRect::center();
    addReplayAndExit();
    // With no button between them, half of each width plus 10 is enough and leaves a gap of 20.
    replayButton->setPosition(c + e2d::Vec2(-replayButton->getContentSize().width / 2 - 10, -150));
    exitButton->setPosition(c + e2d::Vec2(exitButton->getContentSize().width / 2 + 10, -150));
}

// ---- buttons -------------------------------------------------------------------------

void ResultPopup::leaveWith(const char* eventName, TouchEventType type) {
    if (!ButtonFactory::endedWithClick(type)) {
        return;
    }
    e2d::EventDispatcher* dispatcher = e2d::Director::getInstance()->getEventDispatcher();
    // The dispatcher was fetched first because closing can release the popup; after this call only
    // locals and parameters are used.
    closePopup();
    dispatcher->dispatchCustomEvent(eventName);
}

void ResultPopup::replayClicked(e2d::Ref* /*sender*/, TouchEventType type) {
    leaveWith(AppConst::EVENT_REPLAY_GAME, type);
}

void ResultPopup::nextClicked(e2d::Ref* /*sender*/, TouchEventType type) {
    leaveWith(AppConst::EVENT_NEXT_GAME, type);
}

void ResultPopup::exitClicked(e2d::Ref* /*sender*/, TouchEventType type) {
    leaveWith(AppConst::EVENT_EXIT_GAME, type);
}

void ResultPopup::captureThen(void (ResultPopup::*after)(bool, const std::string&)) {
    // The popup may be gone by the time the capture lands (it is taken after
    // the next frame is drawn), so the callback holds a reference.
    retain();
    e2d::ScreenCapture::captureScreen(
        [this, after](bool ok, const std::string& path) {
            (this->*after)(ok, path);
            // Gives back the reference taken for this request, and comes last because it may
            // destroy the popup. The count stays balanced only if the callback runs once per
            // request, on a failed capture as well.
            release();
        },
        SCREENSHOT_FILE);
}

void ResultPopup::fbClicked(e2d::Ref* /*sender*/, TouchEventType type) {
    if (!ButtonFactory::endedWithClick(type)) {
        return;
    }
    // Unlike leaveWith, this does not close the popup, so the player can still pick another button
    // after sharing.
    captureThen(&ResultPopup::afterCapturedFacebook);
}

void ResultPopup::ggClicked(e2d::Ref* /*sender*/, TouchEventType type) {
    if (!ButtonFactory::endedWithClick(type)) {
        return;
    }
    captureThen(&ResultPopup::afterCapturedGoogle);
}

void ResultPopup::yappaClicked(e2d::Ref* /*sender*/, TouchEventType type) {
    // No button is wired to it; it only answers with the click.
    (void)ButtonFactory::endedWithClick(type);
}

void ResultPopup::afterCapturedFacebook(bool ok, const std::string& path) {
    // A failed capture ends here with a log line, and nothing is uploaded.
    if (!ok) {
        e2d::log("Capture screen failed.");
        return;
    }
    e2d::log("------------ afterCaptured %s", path.c_str());
    SocialShare::uploadPhotoToFacebook(this, path);
}

void ResultPopup::afterCapturedGoogle(bool ok, const std::string& path) {
    if (!ok) {
        e2d::log("Capture screen failed.");
        return;
    }
    e2d::log("------------ afterCaptured %s", path.c_str());
    SocialShare::sharePhotoOnGplus(path);
}

// The outcome of a share is ignored: success and failure both leave the popup as it was.
void ResultPopup::onShareFinish(int /*code*/, std::string /*message*/) {}

} // namespace kt_game_skyrift
