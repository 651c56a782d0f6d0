// GameLayer: building a level, the step, touch steering, slow mode, pause,
// popups, music and the events of the pause and result popups.
#include "game/GameLayer.h"

#include <algorithm>

#include "data/AppConst.h"
#include "data/CraftData.h"
#include "data/UserInfo.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/BattleFeedback.h"
#include "game/Boss.h"
#include "game/BossManager.h"
#include "game/BulletMLManager.h"
#include "game/GameManager.h"
#include "game/HUDLayer.h"
#include "game/PausePopup.h"
#include "game/ResultPopup.h"
#include "game/SpaceCraft.h"
#include "ui/kit/ButtonFactory.h"
#include "ui/kit/SceneNavigator.h"
#include "ui/kit/VisibleRect.h"
#include "ui/kit/ZOrder.h"
#include "ui/tutorial/TutorialLayer.h"

#include "bulletml/BulletMLParser.h"

namespace kt_game_skyrift {

namespace {

// Shared by the arrival feedback and the boss's move in intro(), so both last equally long.
constexpr float BOSS_ENTRY_SECONDS = 2.0f;
// Gap left between the top of the screen and the boss's upper edge once it has flown in, on top of
// the half height that intro() takes off.
constexpr float BOSS_ENTRY_DROP = 110;
constexpr float RESULT_SLIDE_SECONDS = 0.5f;
constexpr float SLOW_BLINK_SECONDS = 0.3f;
constexpr int SLOW_BLINK_TAG = 7001;

e2d::EventDispatcher* dispatcher() {
    return e2d::Director::getInstance()->getEventDispatcher();
}

} // namespace

GameLayer* GameLayer::create(LevelInfo& level) {
    return e2d::createWithInit<GameLayer>(level);
}

GameLayer::~GameLayer() {
    e2d::log("GameLayer::~GameLayer");
    GameManager* manager = GameManager::getInstance();
    // The controller may already name a newer layer, because init() of the next level stores
    // itself there. Resetting then would wipe the level now in play, so only the layer still
    // registered does it.
    if (manager->gameLayer == this) {
        // Torn down without an exit, replay or next (the director ending):
        // leave no dangling pointers in the controller.
        manager->reset();
    }
    // After the reset: the boss's pattern runner reads the document.
    delete parser;
    parser = nullptr;
}

// ---- building ----------------------------------------------------------------------

bool GameLayer::init(LevelInfo& level) {
    if (!ScreenLayer::init()) {
        return false;
    }
    e2d::log("------- GameLayer::init 1");
    // A copy, so the level's data stays readable for the layer's whole life, whatever the caller
    // does with its own object.
    levelInfo = level;
    AppConst::showingGalaxyId = level.galaxyId;

    // The order of these calls matters. addLayers() makes the dim layer that addSlowModeLayer()
    // fills, the object layer that addListener() and createCraft() need, and the HUD that
    // createCraft() and initGame() write to.
    addBackground();
    addLayers();
    addSlowModeLayer();

    GameManager* manager = GameManager::getInstance();
    if (manager->gameLayer && manager->gameLayer != this) {
        // A level shown straight over another one, without the exit, replay
        // or next that tear it down: clear the old level first, while its
        // layer still exists (the old scene goes only after this one is built).
        manager->reset();
    }
    // Stored only after the reset above, so that the reset works on the old level's pointers and
    // not on the ones set here.
    manager->hud = hud;
    manager->gameLayer = this;

    addListener();
    createCraft();
    initGame();
    return true;
}

void GameLayer::addBackground() {
    // A missing picture is logged but not fatal: the level is still built and played, just without
    // a background.
    auto* background = e2d::Sprite::create(levelInfo.background);
    if (!background) {
        e2d::logTagged("game", "level %d-%d: background \"%s\" missing", levelInfo.galaxyId, levelInfo.level,
                       levelInfo.background.c_str());
        return;
    }
    const e2d::Rect visible = VisibleRect::getVisibleRect();
    const e2d::Size size = background->getContentSize();
    background->setPosition(VisibleRect::center());
    // Each axis is stretched on its own to fill the visible area, so the picture's proportions may
    // change. A 640 x 960 picture on a 720 x 1280 area gets scales 1.125 and about 1.33. The check
    // keeps an empty picture from causing a division by zero.
    if (size.width > 0 && size.height > 0) {
        background->setScaleX(visible.size.width / size.width);
        background->setScaleY(visible.size.height / size.height);
    }
    addChild(background, ZOrder::BACKGROUND);
}

void GameLayer::addLayers() {
    objectLayer = e2d::Layer::create();
    addChild(objectLayer, ZOrder::OBJECTS);
    hud = HUDLayer::create();
    addChild(hud, ZOrder::HUD);
    hud->updateLevel(levelInfo.galaxyId, levelInfo.level);
    // The pause button used in play sits on the dim layer instead and shows up with slow mode.
    hud->showPauseBtn(false);
    addPopupLayer();
    dimLayer = e2d::LayerColor::create(e2d::Color4B(0, 0, 0, 100));
    // The visibility of this layer doubles as the slow mode flag: steerWithKeys() and
    // liftKeysOrPause() read it to tell whether the game is slowed. Showing or hiding it for
    // another reason would mislead both.
    dimLayer->setVisible(false);
    addChild(dimLayer, ZOrder::DIM);
}

// Puts the blinking label and the pause button on the dim layer as its children, so that
// enterSlowMode() and exitSlowMode() show or hide everything with a single setVisible call.
void GameLayer::addSlowModeLayer() {
    slowLabel = e2d::Label::createWithTTF("Slow mode", AppConst::FONT_BATMAN, 30);
    slowLabel->setColor(e2d::Color3B::GREEN);
    const e2d::Size labelSize = slowLabel->getContentSize();
    // The position is the label's centre, hence the half sizes: its right edge ends 10 from the
    // screen's right side and its lower edge 20 above the bottom. A 140 x 36 label is centred 80
    // left of the side and 38 above the bottom.
    slowLabel->setPosition(VisibleRect::right().x - labelSize.width / 2 - 10,
                           VisibleRect::bottom().y + labelSize.height / 2 + 20);
    e2d::Label* label = slowLabel;
    // One round lasts twice SLOW_BLINK_SECONDS, 0.6 seconds: 0.3 in green, then 0.3 in white. The
    // action runs on the same label that its callbacks colour.
    auto* blink = e2d::RepeatForever::create(
        e2d::Sequence::create(e2d::CallFunc::create([label] { label->setColor(e2d::Color3B::GREEN); }),
                              e2d::DelayTime::create(SLOW_BLINK_SECONDS),
                              e2d::CallFunc::create([label] { label->setColor(e2d::Color3B::WHITE); }),
                              e2d::DelayTime::create(SLOW_BLINK_SECONDS)));
    blink->setTag(SLOW_BLINK_TAG);
    slowLabel->runAction(blink);
    dimLayer->addChild(slowLabel);

    pauseButton =
        ButtonFactory::create(AppConst::BTN_PAUSE_NORMAL, AppConst::BTN_PAUSE_CLICKED,
                              [this](e2d::Ref* sender, TouchEventType type) { pauseClicked(sender, type); });
    const e2d::Size buttonSize = pauseButton->getContentSize();
    pauseButton->setPosition(VisibleRect::left().x + buttonSize.width / 2 + 15,
                             VisibleRect::bottom().y + buttonSize.height / 2 + 15);
    dimLayer->addChild(pauseButton);
}

// Calls the given member function whenever the named event is sent. The listener is also kept in
// customListeners, which is how destroy() finds it again; one added past this method would stay
// hooked after destroy().
void GameLayer::addCustomListener(const char* eventName, void (GameLayer::*handler)()) {
    // Bound to the layer, so a layer that goes without destroy() takes its
    // listeners with it.
    auto* listener = e2d::EventListenerCustom::create(
        eventName, [this, handler](e2d::EventCustom*) { (this->*handler)(); });
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    customListeners.push_back(listener);
}

void GameLayer::addListener() {
    touchListener = e2d::EventListenerTouchOneByOne::create();
    touchListener->onTouchBegan = [this](e2d::Touch* t, e2d::Event* e) { return _onTouchBegan(t, e); };
    touchListener->onTouchMoved = [this](e2d::Touch* t, e2d::Event* e) { _onTouchMoved(t, e); };
    touchListener->onTouchEnded = [this](e2d::Touch* t, e2d::Event* e) { _onTouchEnded(t, e); };
    touchListener->onTouchCancelled = [this](e2d::Touch* t, e2d::Event* e) { _onTouchCancelled(t, e); };
    dispatcher()->addEventListenerWithSceneGraphPriority(touchListener, objectLayer);

    setBackKeyEnabled(true);
    // An interval of 0 runs the steering every frame, apart from the game step. In slow mode the
    // step comes only every half second, yet a pushed key is still noticed on the next frame.
    schedule([this](float dt) { steerWithKeys(dt); }, 0, KEY_STEERING_KEY);

    addCustomListener(AppConst::EVENT_PAUSE_GAME, &GameLayer::onPauseEvent);
    addCustomListener(AppConst::EVENT_RESUME_GAME, &GameLayer::onResumeEvent);
    addCustomListener(AppConst::EVENT_EXIT_GAME, &GameLayer::onExitEvent);
    addCustomListener(AppConst::EVENT_REPLAY_GAME, &GameLayer::onReplayEvent);
    addCustomListener(AppConst::EVENT_NEXT_GAME, &GameLayer::onNextEvent);
}

// Builds the player's chosen craft at the level it has reached and registers it with the
// controller. If it cannot be built, the controller gets no craft from here and the level goes on,
// which is why the steering code tests manager->craft before each move.
void GameLayer::createCraft() {
    BattleFeedback::limitShotVoices();
    UserInfo* profile = UserInfo::getInstance();
    const int level = profile->levelOfCraft(profile->craftId);
    SpaceCraft* craft = SpaceCraft::create(CraftData::getCraftInfo(profile->craftId), level);
    if (!craft) {
        e2d::logTagged("game", "craft %d at level %d cannot be built", profile->craftId, level);
        return;
    }
    // One full craft height above the bottom edge, so with the position at its centre half a
    // height stays free below it.
    craft->setPosition(VisibleRect::center().x, VisibleRect::bottom().y + craft->getContentSize().height);
    objectLayer->addChild(craft);
    GameManager* manager = GameManager::getInstance();
    manager->addBoxBodyForSprite(craft);
    manager->craft = craft;
    hud->setCraftHP(craft->hp);
    // The file name joins the texture id and the craft's level: texture 3 at level 2 gives
    // craft_icon_3_2.png.
    hud->setCraftIcon("craft_icon_" + std::to_string(craft->info.textureId) + "_" + std::to_string(level) +
                      ".png");
}

void GameLayer::initGame() {
    e2d::log("GameLayer::initGame");
    // Cleared before playBGM(true), which would otherwise try to resume a track instead of
    // starting this level's.
    bgmStarted = false;
    playBGM(true);
    GameManager* manager = GameManager::getInstance();
    manager->objectLayer = objectLayer;
    // While the state is ready the step does nothing, but touches and keys already move the craft,
    // so the player can take a position during the boss's entry.
    manager->state = STATE_READY;

    // The layer owns this document and frees it in destroy() or in the destructor. The boss's
    // patterns read from it, so it has to last as long as they run.
    parser = BulletMLManager::getInstance()->parseML(levelInfo.bulletml_file);
    Boss* boss = BossManager::createBoss(parser, levelInfo.bossId);
    if (boss) {
        objectLayer->addChild(boss, ZOrder::BOSS);
        hud->setBossHP(boss->hp);
        hud->setBossIcon("boss_icon_" + std::to_string(boss->textureId) + ".png");
        manager->addBoxBodyForSprite(boss);
        manager->addMovingObject(boss);
        // Must be set before intro() below, which takes the boss from the controller and starts
        // the game at once when there is none.
        manager->boss = boss;
        const float height = boss->getContentSize().height;
        e2d::log("Boss height = %f", height);
        // Half a height above the top edge, so the boss waits just out of sight with its lower
        // edge on the border until intro() moves it in.
        boss->setPosition(VisibleRect::center().x, VisibleRect::top().y + height / 2);
    } else {
        e2d::logTagged("game", "level %d-%d: boss %d cannot be built", levelInfo.galaxyId, levelInfo.level,
                       levelInfo.bossId);
    }

    if (UserInfo::getInstance()->tutorialActive) {
        // The guide comes first; its start (or skip) button begins the intro.
        tutorial = TutorialLayer::create();
        addChild(tutorial, ZOrder::GAME_TUTORIAL);
        tutorial->showGamePlay();
        // Skipping and completing share one handler. The first of the two events clears the
        // tutorial pointer and starts the intro; a later one finds it null and is ignored, so the
        // intro cannot begin twice.
        addCustomListener(AppConst::EVENT_SKIP_TUTORIAL, &GameLayer::onTutorialOver);
        addCustomListener(AppConst::EVENT_COMPLETE_TUTORIAL, &GameLayer::onTutorialOver);
    } else {
        intro();
    }

    lastTouch = touchPoint = e2d::Vec2::ZERO;
    // Both values are read on the same clock, the play time that _update() adds up, so they have
    // to start out equal.
    lastTouchTime = playTime = 0;
    inputBlocked = touching = false;
    updateInterval = normalInterval;
}

bool GameLayer::tutorialActive() const {
    return tutorial != nullptr;
}

void GameLayer::onTutorialOver() {
    if (!tutorial) {
        return;
    }
    // The overlay removes itself once the event is handled.
    tutorial = nullptr;
    intro();
}

// Flies the boss in and starts the game when it has arrived; until then the state stays ready.
// Without a boss there is nothing to wait for and the game starts immediately.
void GameLayer::intro() {
    Boss* boss = GameManager::getInstance()->boss;
    if (!boss) {
        startGame();
        return;
    }
    BattleFeedback::bossArrives(this, boss->id, BOSS_ENTRY_SECONDS);
    const float height = boss->getContentSize().height;
    // For a boss 200 high the flight starts at top + 100 and ends at top - 210, a drop of 310 that
    // leaves its upper edge 110 below the top of the screen.
    const e2d::Vec2 target(VisibleRect::center().x, VisibleRect::top().y - height / 2 - BOSS_ENTRY_DROP);
    boss->runAction(
        e2d::Sequence::create(e2d::MoveTo::create(BOSS_ENTRY_SECONDS, target), e2d::CallFunc::create([this] {
                                  e2d::log("=================== GameLayer :: complete init");
                                  startGame();
                              })));
}

void GameLayer::startGame() {
    e2d::log("GameLayer::startGame");
    GameManager::getInstance()->start();
}

// ---- the step and slow mode ------------------------------------------------------------

void GameLayer::startUpdate(float interval) {
    updateInterval = interval;
    schedule([this](float dt) { _update(dt); }, interval, UPDATE_KEY);
}

void GameLayer::stopUpdate() {
    unschedule(UPDATE_KEY);
}

void GameLayer::_update(float dt) {
    GameManager* manager = GameManager::getInstance();
    // The schedule may run before the start, during a pause or after the end. Returning here keeps
    // both the controller and playTime still in those states, so playTime counts played time only.
    if (manager->state != STATE_PLAYING) {
        return;
    }
    playTime += dt;
    manager->update(dt);
}

void GameLayer::enterSlowMode() {
    dimLayer->setVisible(true);
    startUpdate(slowInterval);
}

void GameLayer::exitSlowMode() {
    dimLayer->setVisible(false);
    startUpdate(normalInterval);
}

// ---- touches ------------------------------------------------------------------------------

bool GameLayer::_onTouchBegan(e2d::Touch* touch, e2d::Event* /*event*/) {
    // Returning true claims the touch even though it is ignored. Since touching is not set on this
    // path, the moves of a finger that came down under a popup or the guide do not start to steer
    // the craft.
    if (tutorialActive() || inputBlocked) {
        return true;
    }
    exitSlowMode();
    const GameState state = GameManager::getInstance()->state;
    if (state == STATE_READY || state == STATE_PLAYING) {
        // Only the starting point is noted and the craft stays where it is. Later moves are
        // measured from here, so the finger may come down anywhere without the craft jumping to
        // it.
        touchPoint = convertToNodeSpace(touch->getLocation());
        lastTouch = touchPoint;
        lastTouchTime = playTime;
        touching = true;
        // A second finger overwrites the id and takes over the steering; moves of the first are
        // then ignored.
        touchId = touch->getID();
    }
    return true;
}

// Returns the centre nearest to p that keeps a box of the given size on the visible area. With a
// width of 100 on a screen from 0 to 720, x = 30 becomes 50 and x = 700 becomes 670. For a box
// larger than the screen the right and top limits win, as they are applied last.
e2d::Vec2 GameLayer::clampToScreen(const e2d::Vec2& p, const e2d::Size& size) const {
    const e2d::Rect visible = VisibleRect::getVisibleRect();
    const float left = visible.origin.x;
    const float right = visible.origin.x + visible.size.width;
    const float bottom = visible.origin.y;
    const float top = visible.origin.y + visible.size.height;
    e2d::Vec2 q = p;
    if (q.x - size.width / 2 < left) {
        q.x = left + size.width / 2;
    }
    if (q.x + size.width / 2 > right) {
        q.x = right - size.width / 2;
    }
    if (q.y - size.height / 2 < bottom) {
        q.y = bottom + size.height / 2;
    }
    if (q.y + size.height / 2 > top) {
        q.y = top - size.height / 2;
    }
    return q;
}

void GameLayer::_onTouchMoved(e2d::Touch* touch, e2d::Event* /*event*/) {
    GameManager* manager = GameManager::getInstance();
    const GameState state = manager->state;
    if (tutorialActive() || inputBlocked || !touching || (state != STATE_READY && state != STATE_PLAYING) ||
        touch->getID() != touchId) {
        return;
    }
    // The old point has to be saved before touchPoint is overwritten, or the delta would always be
    // zero.
    lastTouch = touchPoint;
    touchPoint = convertToNodeSpace(touch->getLocation());
    const e2d::Vec2 delta = touchPoint - lastTouch;
    const float elapsed = playTime - lastTouchTime;
    // Several moves can arrive between two steps, and before the game starts playTime does not
    // advance at all. Elapsed time is then 0, and the speed counts as zero instead of being
    // divided by it. Otherwise a move of 8 in 0.02 seconds gives a speed of 400, a push of 4 and a
    // total shift of 12.
    const e2d::Vec2 velocity = elapsed != 0 ? delta / elapsed : e2d::Vec2::ZERO;
    lastTouchTime = playTime;
    // Tested only after the touch points and time are brought up to date.
    if (!manager->craft) {
        return;
    }
    // The craft follows the finger's relative motion, pushed a little further
    // the faster the finger goes.
    const e2d::Vec2 p = manager->craft->getPosition() + delta + velocity / 100;
    manager->craft->setPosition(clampToScreen(p, manager->craft->getContentSize()));
}

void GameLayer::_onTouchEnded(e2d::Touch* touch, e2d::Event* /*event*/) {
    const GameState state = GameManager::getInstance()->state;
    if (tutorialActive() || (state != STATE_READY && state != STATE_PLAYING) || inputBlocked) {
        return;
    }
    // Another finger took over the steering: this one lifting is no pause.
    if (touching && touch->getID() != touchId) {
        return;
    }
    // Lifting the steering finger slows the game rather than stopping it; the step goes on at
    // slowInterval until a touch or a steering key ends slow mode.
    enterSlowMode();
    touching = false;
}

// A touch the system takes away counts as a lifted finger, so the game does not run on at full
// speed with nobody steering.
void GameLayer::_onTouchCancelled(e2d::Touch* touch, e2d::Event* event) {
    _onTouchEnded(touch, event);
}

// ---- keys and the gamepad -----------------------------------------------------------------

namespace {
// An event that is null or not a keyboard event makes the cast yield null and is counted as coming
// from the keyboard.
e2d::EventKeyboard::Source sourceOf(const e2d::Event* event) {
    const auto* key = dynamic_cast<const e2d::EventKeyboard*>(event);
    return key ? key->getSource() : e2d::EventKeyboard::Source::KEYBOARD;
}
} // namespace

void GameLayer::onKeyPressed(e2d::EventKeyboard::KeyCode keyCode, e2d::Event* event) {
    if (focusKeysActive()) {
        ScreenLayer::onKeyPressed(keyCode, event);
        return;
    }
    // Only notes the key as held; the craft itself is moved by steerWithKeys() on the following
    // frames.
    keySteering.keyPressed(keyCode, sourceOf(event));
}

void GameLayer::onKeyReleased(e2d::EventKeyboard::KeyCode keyCode, e2d::Event* event) {
    // A steering key let go is always taken, even when it went down under a popup.
    if (keySteering.keyReleased(keyCode, sourceOf(event))) return;
    if (!focusKeysActive() && KeySteering::isLiftKey(keyCode)) {
        liftKeysOrPause();
        return;
    }
    // Whatever is neither a steering key nor a lift key in play goes to the base class, which also
    // looks after the back key and the focus in popups.
    ScreenLayer::onKeyReleased(keyCode, event);
}

// A push of a steering key sets the finger down: out of slow mode, and the
// craft slides at the push's share of the top speed.
void GameLayer::steerWithKeys(float dt) {
    const e2d::Vec2 travel = keySteering.travel(dt);
    // Leaving early on no travel is essential: this runs every frame, and going on would end slow
    // mode right after a lifted finger began it.
    if (travel == e2d::Vec2::ZERO || tutorialActive() || inputBlocked) return;
    GameManager* manager = GameManager::getInstance();
    if ((manager->state != STATE_READY && manager->state != STATE_PLAYING) || !manager->craft) return;
    // Done only when slow mode is on, since exitSlowMode() schedules the step anew and would
    // otherwise do so on every frame a key is held.
    if (dimLayer->isVisible()) exitSlowMode();
    manager->craft->setPosition(
        clampToScreen(manager->craft->getPosition() + travel, manager->craft->getContentSize()));
}

// Enter, Space or A lift the keys' finger during play (slow mode); in slow
// mode they press the one button it shows, the pause button.
void GameLayer::liftKeysOrPause() {
    if (tutorialActive() || inputBlocked) return;
    const GameState state = GameManager::getInstance()->state;
    if (state != STATE_READY && state != STATE_PLAYING) return;
    if (dimLayer->isVisible()) {
        // Passes the type of a finished press, so the key takes the same path as a tap on the
        // button, including the pause of the music.
        pauseClicked(pauseButton, TouchEventType::ENDED);
        return;
    }
    enterSlowMode();
    // A finger still on the screen stops steering too, until it comes down again.
    touching = false;
}

// ---- pause, back key and the popups' events ------------------------------------------------

void GameLayer::openPausePopup() {
    // Keys held into a pause are let go: after it they are pressed afresh.
    keySteering.releaseAll();
    GameManager::getInstance()->pause();
    showPopup(PausePopup::create());
    // Stops touches and steering on the level until onResumeEvent() clears it. Through
    // focusKeysActive() it also hands the arrow keys to the popup's buttons.
    inputBlocked = true;
}

void GameLayer::pauseClicked(e2d::Ref* /*sender*/, TouchEventType type) {
    // The button reports every phase of a touch; only a completed click may open the popup, or one
    // tap could open several.
    if (!ButtonFactory::endedWithClick(type)) {
        return;
    }
    // Slow mode, and with it this button, can already appear while the boss flies in, but there is
    // no running game to pause yet.
    if (GameManager::getInstance()->state == STATE_READY) {
        return;
    }
    openPausePopup();
    playBGM(false);
}

void GameLayer::onBackKey() {
    const GameState state = GameManager::getInstance()->state;
    if (tutorialActive() || state == STATE_READY || state == STATE_ENDED || inputBlocked) {
        return;
    }
    // The music keeps playing under a pause from the back key.
    openPausePopup();
}

void GameLayer::onPauseEvent() {
    // Only a level in play pauses: pausing again would stack a second popup,
    // and pausing a finished level would let Resume restart its dead step.
    if (GameManager::getInstance()->state != STATE_PLAYING) {
        return;
    }
    playBGM(false);
    openPausePopup();
}

void GameLayer::onResumeEvent() {
    GameManager* manager = GameManager::getInstance();
    // A resume sent twice, or sent to a level that is not paused, changes nothing.
    if (manager->state != STATE_PAUSED) {
        return;
    }
    manager->resume();
    playBGM(true);
    inputBlocked = false;
    e2d::log("=================== GameLayer ::: RESUME");
}

void GameLayer::onExitEvent() {
    e2d::log("++++++++++++++++++++++++++++++ GameLayer::EXIT GAME");
    // The controller lets go of the level first, while the pattern document that destroy() frees
    // still exists.
    GameManager::getInstance()->reset();
    destroy();
    SceneNavigator::current()->showMapScene();
}

void GameLayer::onReplayEvent() {
    e2d::log("++++++++++++++++++++++++ GameLayer::REPLAY GAME");
    destroy();
    GameManager::getInstance()->restart();
}

void GameLayer::onNextEvent() {
    // Has to come before nextLevel(), which can build the new layer and start its music within the
    // call: destroy() stops the background music and would silence the new track if it ran
    // afterwards.
    destroy();
    GameManager* manager = GameManager::getInstance();
    manager->nextLevel();
    if (manager->gameLayer == this) {
        // No level follows (the last one open has been won) and this layer is
        // already torn down: leave for the map as Exit would.
        manager->reset();
        SceneNavigator::current()->showMapScene();
    }
}

// ---- music and the result ----------------------------------------------------------------

void GameLayer::playBGM(bool on) {
    e2d::AudioEngine& audio = e2d::AudioEngine::getInstance();
    if (!on) {
        audio.pauseBackgroundMusic();
        return;
    }
    // With music off nothing is started and bgmStarted keeps its value. If music is switched on
    // before the track has ever played, the next playBGM(true) starts it from the beginning.
    if (!AppConst::hasMusic) {
        return;
    }
    if (!bgmStarted) {
        audio.playBackgroundMusic(BattleFeedback::battleTrack(levelInfo.galaxyId), true);
        bgmStarted = true;
    } else {
        audio.resumeBackgroundMusic();
    }
}

void GameLayer::showResult(ResultInfo& result, float delay) {
    ResultPopup* popup = ResultPopup::create(result);
    if (!popup) {
        return;
    }
    const float windowWidth = e2d::Director::getInstance()->getWinSize().width;
    // Starts one window width to the left of the screen, out of sight, and waits there for the
    // delay before the half-second slide.
    popup->setPosition(-windowWidth, VisibleRect::bottom().y);
    showPopup(popup);
    // A local copy lets the callback hold the HUD pointer alone instead of the layer. The gold is
    // refreshed only once the popup has arrived.
    HUDLayer* hudLayer = hud;
    popup->runAction(e2d::Sequence::create(
        e2d::DelayTime::create(delay), e2d::MoveTo::create(RESULT_SLIDE_SECONDS, VisibleRect::leftBottom()),
        e2d::CallFunc::create([hudLayer] { hudLayer->updateGold(); })));
    // Set at once, not when the slide ends, so the level takes no input during the delay either.
    inputBlocked = true;
}

// ---- tear-down ------------------------------------------------------------------------------------

void GameLayer::destroy() {
    unscheduleAllCallbacks();
    if (touchListener) {
        dispatcher()->removeEventListener(touchListener);
        touchListener = nullptr;
    }
    setBackKeyEnabled(false);
    // Every level listens for the same event names, so a listener left behind would make this old
    // layer answer the next level's pause or exit. The exit, replay and next handlers get here
    // from inside one of these very listeners, so the dispatcher must cope with removal during a
    // dispatch.
    for (e2d::EventListenerCustom* listener : customListeners) {
        dispatcher()->removeEventListener(listener);
    }
    customListeners.clear();
    stopUpdate();
    delete parser;
    parser = nullptr;
    e2d::AudioEngine::getInstance().stopBackgroundMusic();
    e2d::log("======== GameLayer::delete bp");
}

} // namespace kt_game_skyrift
