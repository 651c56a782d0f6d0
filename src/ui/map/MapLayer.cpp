// MapLayer: layout, then behaviour, then the logged-in row and its markers.
#include "ui/map/MapLayer.h"

#include <algorithm>

#include "data/AppConst.h"
#include "data/Galaxy.h"
#include "data/GalaxyData.h"
#include "data/Gift.h"
#include "data/ItemInfo.h"
#include "data/LevelData.h"
#include "data/UserInfo.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeTo.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Repeat.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "online/AppConnection.h"
#include "online/FBNDKHelper.h"
#include "online/InvitationLink.h"
#include "online/News.h"
#include "online/ServerCall.h"
#include "ui/MessageButtonType.h"
#include "ui/MessagePopup.h"
#include "ui/kit/ButtonFactory.h"
#include "ui/kit/SceneNavigator.h"
#include "ui/kit/VisibleRect.h"
#include "ui/kit/ZOrder.h"
#include "ui/map/CircleSprite.h"
#include "ui/map/MapRules.h"
#include "ui/map/MenuSlideUp.h"
#include "ui/popups/DailygiftPopup.h"
#include "ui/popups/NewsPopup.h"
#include "ui/popups/WheelPopup.h"
#include "ui/tutorial/TutorialLayer.h"
#include "ui/tutorial/TutorialStep.h"

namespace kt_game_skyrift {

namespace {

// Builds the galaxy map as one page per galaxy, with arrows, a slide-up menu, the gold count and,
// for a logged-in user, a row of online buttons. A tap on a level goes through MapRules, which
// decides between ignoring it, selecting the level, starting it or asking the player to buy or
// equip something. currentPage counts from 1 while the page view counts from 0, and selectedLevel
// holds the one level whose information is showing. Server replies and a one-second timer drive
// the markers and the spin countdown, which are made on first need.
constexpr int LEVEL_Z = 10;
constexpr int PATH_Z = 1;
constexpr int VEIL_Z = 100;
constexpr int LOCK_Z = 101;
constexpr float MARKER_STEP_SECONDS = 0.2f;
// The least room between the spin countdown and the screen's edge.
constexpr float COUNTDOWN_MARGIN = 4;

// Maps each channel from 0..255 to 0..1, so 51 becomes 0.2. The divisor must be a float:
// whole-number division would turn everything below 255 into 0.
e2d::Color4F toColor4F(const e2d::Color4B& c) {
    return e2d::Color4F(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
}

// The galaxy's record in the profile, made (unsaved) when the galaxy was never opened.
GalaxyScoreInfo& scoreOf(int galaxyId) {
    // Indexing the map adds an empty entry for an unknown galaxy, and the test below fills it. The
    // returned reference stays good as long as the profile's map keeps that record.
    UserInfo::ScoreMap& scores = UserInfo::getInstance()->scoreInfos;
    auto& info = scores[galaxyId];
    if (!info) {
        info = std::make_shared<GalaxyScoreInfo>();
        info->galaxyId = galaxyId;
    }
    return *info;
}

// Levels count from 1, slots from 0, and a record may hold fewer slots than the galaxy has levels.
// With values {3, 2}, level 2 gives 2, while levels 0 and 3 give 0.
int slotValue(const std::vector<int>& values, int level) {
    return level >= 1 && level <= static_cast<int>(values.size()) ? values[level - 1] : 0;
}

} // namespace

MapLayer* MapLayer::create() {
    return e2d::createWithInit<MapLayer>();
}

MapLayer::~MapLayer() {
    e2d::log("================ MapLayer::~MapLayer");
    // The timer's callback captures this layer, so it is removed along with it.
    unschedule(UPDATE_TIME_SPIN_KEY);
}

// The order matters. updateButton needs the arrows and the page count, and the tutorial needs the
// pages and the slide menu, because tutorialTarget looks up its nodes there. The online row comes
// last and only for a user logged in at this moment.
bool MapLayer::init() {
    if (!ScreenLayer::init()) return false;
    addPageView();
    addArrows();
    addSlideMenu();
    updateButton();
    setBackKeyEnabled(true);
    addTutorial();
    addGold();
    if (UserInfo::getInstance()->loggedIn) addOnlineButtons();
    return true;
}

// ================================================================ layout

void MapLayer::addPageView() {
    pageView = e2d::ui::PageView::create();
    pageView->setContentSize(VisibleRect::getVisibleRect().size);
    pageView->setPosition(VisibleRect::leftBottom());
    // At least one page, so that the range 1..pageCount used by the clamp below is valid even for
    // a galaxy count of 0.
    pageCount = std::max(1, AppConst::NUM_OF_GALAXY);
    // Pages are added in galaxy order, without gaps, so galaxy g is at index g - 1. findLevel and
    // the page arithmetic rely on this.
    for (int galaxyId = 1; galaxyId <= pageCount; ++galaxyId)
        addPage(galaxyId);
    addChild(pageView);
    // The page shown is the page the arrows count from.
    currentPage = std::clamp(AppConst::showingGalaxyId, 1, pageCount);
    // Galaxy 3 is shown by index 2. The clamp above brings a showingGalaxyId outside the range to
    // the nearest page: with 4 pages, 0 gives page 1 and 9 gives page 4.
    pageView->setCurrentPageIndex(currentPage - 1);
    // Attached after the starting page is set: pageTurned uses the arrows and the slide menu,
    // which init creates only after this method.
    pageView->addEventListener([this](e2d::Ref*, e2d::ui::PageView::EventType) { pageTurned(); });
}

void MapLayer::addPage(int galaxyId) {
    e2d::ui::Layout* page = e2d::ui::Layout::create();
    page->setContentSize(pageView->getContentSize());
    const Galaxy galaxy = GalaxyData::getGalaxy(galaxyId);
    scoreOf(galaxyId);

    e2d::Sprite* background = e2d::Sprite::create("bg_" + std::to_string(galaxyId) + ".png");
    // A missing picture is only logged. The page is still built and added, since leaving it out
    // would shift the index of every later galaxy.
    if (background) {
        background->setAnchorPoint(e2d::Vec2(0, 0));
        page->addChild(background);
    } else {
        e2d::logTagged("map", "galaxy %d has no background picture bg_%d.png", galaxyId, galaxyId);
    }
    e2d::Label* name = e2d::Label::createWithTTF(galaxy.name, AppConst::FONT_ASPACE, 35);
    // The label is placed by its centre, so half its height plus a gap of 5 keeps it below the top
    // edge: with the top at 800 and a height of 40, the centre is at 775.
    name->setPosition(
        e2d::Vec2(VisibleRect::center().x, VisibleRect::top().y - name->getContentSize().height / 2 - 5));
    page->addChild(name);
    addLevelButtons(page, galaxyId);
    addPath(page, galaxyId);
    // The veil and its lock have higher z values than the level buttons and the path, so they
    // cover the page's contents.
    if (MapRules::isVeiled(galaxyId, UserInfo::getInstance()->galaxyId)) addVeil(page);
    pageView->addPage(page);
}

void MapLayer::addLevelButtons(e2d::Node* page, int galaxyId) {
    const Galaxy galaxy = GalaxyData::getGalaxy(galaxyId);
    const GalaxyScoreInfo& score = scoreOf(galaxyId);
    // Runs from the last level to the first: three points give levels 3, 2, 1. All share LEVEL_Z,
    // so the order of adding is all that separates them.
    for (int index = static_cast<int>(galaxy.points.size()) - 1; index >= 0; --index) {
        const int n = index + 1;
        CircleSprite* level = CircleSprite::create(galaxyId, n);
        // A level whose pictures fail to load is left out and the others are still added;
        // findLevel then returns null for it.
        if (!level) continue;
        level->setPosition(galaxy.points[index]);
        // Stars and best time go through slotValue, so a level with no stored result shows three
        // empty stars and a time of zero seconds.
        level->setNumberOfStar(slotValue(score.numStars, n));
        level->setButtonState(MapRules::levelState(n, score.currentLevel));
        level->setInfoValue(std::to_string(n), slotValue(score.bestTimes, n));
        // The raw pointer in the handler is usable because the button that holds the handler is a
        // child of that same level.
        level->setTouchHandler([this, level](e2d::Ref*, TouchEventType type) { levelTapped(level, type); });
        page->addChild(level, LEVEL_Z);
    }
}

void MapLayer::addPath(e2d::Node* page, int galaxyId) {
    const Galaxy galaxy = GalaxyData::getGalaxy(galaxyId);
    const int currentLevel = scoreOf(galaxyId).currentLevel;
    // Segment k joins level k to level k + 1, so three points give two lines, coloured for k = 1
    // and k = 2. A galaxy with one point or none draws nothing.
    for (int k = 1; k < static_cast<int>(galaxy.points.size()); ++k) {
        e2d::DrawNode* line = e2d::DrawNode::create();
        line->drawLine(galaxy.points[k - 1], galaxy.points[k],
                       toColor4F(MapRules::pathColor(k, currentLevel)));
        page->addChild(line, PATH_Z);
    }
}

void MapLayer::addVeil(e2d::Node* page) {
    const e2d::Rect visible = VisibleRect::getVisibleRect();
    e2d::LayerColor* veil =
        e2d::LayerColor::create(e2d::Color4B(0, 0, 0, 150), visible.size.width, visible.size.height);
    veil->setPosition(visible.origin);
    page->addChild(veil, VEIL_Z);
    // Without the lock picture the page is still veiled.
    if (e2d::Sprite* lock = e2d::Sprite::createWithSpriteFrameName(AppConst::LOCK_ICON)) {
        lock->setPosition(VisibleRect::center());
        page->addChild(lock, LOCK_Z);
    }
}

void MapLayer::addArrows() {
    nextButton = ButtonFactory::create(AppConst::MAP_BTN_NEXT_NORMAL, AppConst::MAP_BTN_NEXT_PRESSED,
                                       [this](e2d::Ref* s, TouchEventType t) { btnNextClicked(s, t); });
    // The same pictures serve both arrows; this one is turned by 180 degrees below. That is also
    // why one width is enough to place both.
    previousButton = ButtonFactory::create(AppConst::MAP_BTN_NEXT_NORMAL, AppConst::MAP_BTN_NEXT_PRESSED,
                                           [this](e2d::Ref* s, TouchEventType t) { btnPrevClicked(s, t); });
    const float width = nextButton->getContentSize().width;
    // Half a width plus 5 in from the edge: with the right edge at 480 and an arrow 60 wide, the
    // centre is at 445.
    nextButton->setPosition(e2d::Vec2(VisibleRect::right().x - width / 2 - 5, VisibleRect::center().y));
    previousButton->setRotation(180);
    previousButton->setPosition(e2d::Vec2(VisibleRect::left().x + width / 2 + 5, VisibleRect::center().y));
    addChild(nextButton);
    addChild(previousButton);
}

void MapLayer::addSlideMenu() {
    slideMenu = MenuSlideUp::create();
    slideMenu->setAnchorPoint(e2d::Vec2(1, 0));
    slideMenu->setPosition(VisibleRect::rightBottom() +
                           e2d::Vec2(-slideMenu->getContentSize().width / 2, 20));
    slideMenu->setOwner(this);
    addChild(slideMenu);
}

void MapLayer::addGold() {
    e2d::Sprite* icon = e2d::Sprite::createWithSpriteFrameName(AppConst::GOLD_ICON);
    const e2d::Size size = icon->getContentSize();
    icon->setPosition(VisibleRect::leftBottom() + e2d::Vec2(size.width / 2 + 10, size.height / 2 + 20));
    addChild(icon);
    goldLabel = e2d::Label::createWithTTF("", AppConst::FONT_LIVEWIRED, 32);
    goldLabel->setTextColor(e2d::Color4B(246, 238, 36, 255));
    // Anchored at its left middle, so a longer amount grows to the right and does not run over the
    // icon.
    goldLabel->setAnchorPoint(e2d::Vec2(0, 0.5f));
    goldLabel->enableShadow(e2d::Color4B(0, 0, 0, 255), e2d::Size(1, -1), 1);
    goldLabel->setPosition(icon->getPosition() + e2d::Vec2(size.width / 2 + 10, 0));
    addChild(goldLabel);
    // Must come after goldLabel is made, since updateGold writes to it without a check.
    updateGold();
}

void MapLayer::updateGold() {
    goldLabel->setString(std::to_string(UserInfo::getInstance()->gold));
}

// ================================================================ levels and pages

CircleSprite* MapLayer::findLevel(int galaxyId, int level) const {
    // Rejects galaxies without a page before the index is used; galaxyId - 1 must lie within
    // 0..page count - 1.
    if (galaxyId < 1 || galaxyId > pageView->getPageCount()) return nullptr;
    for (e2d::Node* child : pageView->getPage(galaxyId - 1)->getChildren()) {
        // A page also holds its name, path lines and perhaps a background and a veil, so the cast
        // picks out the level buttons.
        auto* circle = dynamic_cast<CircleSprite*>(child);
        if (circle && circle->getLevel() == level) return circle;
    }
    return nullptr;
}

bool MapLayer::tutorialRunning() const {
    // The overlay clears the flag before it leaves, so the flag says whether it is still there.
    return tutorialLayer && UserInfo::getInstance()->tutorialActive;
}

void MapLayer::addTutorial() {
    if (!UserInfo::getInstance()->tutorialActive) return;
    TutorialLayer* tutorial = TutorialLayer::create();
    // The locator is set, and the overlay stored in tutorialLayer, before the first step is shown,
    // so that both are ready when a step needs its target.
    tutorial->setTargetLocator([this](int step) { return tutorialTarget(step); });
    addChild(tutorial, ZOrder::SCREEN_TUTORIAL);
    tutorialLayer = tutorial;
    // tutorNextStep tells which part of the tutorial this visit to the map belongs to: straight to
    // the first level, or first to the slide menu.
    if (AppConst::tutorNextStep == TutorialStep::CLICK_LEVEL_1) {
        tutorial->showClickLevel1();
    } else {
        tutorial->showClickMenu();
    }
}

void MapLayer::advanceTutorial(int step) {
    // The cast holds because addTutorial stores a TutorialLayer there, and the check keeps the
    // call from reaching an overlay that has finished.
    if (tutorialRunning()) static_cast<TutorialLayer*>(tutorialLayer)->showStep(step);
}

e2d::Node* MapLayer::tutorialTarget(int step) const {
    switch (step) {
    case TutorialStep::MAP_MENU:
        return slideMenu->getGearButton();
    case TutorialStep::MAP_SHOP:
        return slideMenu->getShopButton();
    case TutorialStep::MAP_INVENTORY:
        return slideMenu->getInventoryButton();
    // Both steps point at level 1 of galaxy 1: the first tap selects it, the second starts it.
    case TutorialStep::CLICK_LEVEL_1:
    case TutorialStep::CLICK_LEVEL_2:
        return findLevel(1, 1);
    default:
        // Steps that belong to other screens have no node on the map.
        return nullptr;
    }
}

void MapLayer::levelTapped(CircleSprite* level, TouchEventType type) {
    // Uses ended rather than endedWithClick, because at this point the tap may still turn out to
    // be ignored; the click follows only once it is accepted.
    if (!ButtonFactory::ended(type)) return;
    const UserInfo& user = *UserInfo::getInstance();
    MapRules::TapContext context;
    context.state = level->getButtonState();
    context.alreadySelected = level == selectedLevel;
    // Asks tutorialRunning rather than the profile's flag alone, so the rules also take into
    // account whether this map has an overlay.
    context.tutorialActive = tutorialRunning();
    context.tutorStep = AppConst::tutorStep;
    context.ownsCraft = !user.ownedCrafts.empty();
    context.ownsBullet = !user.ownedBullets.empty();
    context.craftId = user.craftId;
    context.bulletId = user.bulletId;
    const MapRules::Tap tap = MapRules::levelTap(context);
    // Returns before anything changes, so the current selection and its information stay as they
    // were.
    if (tap == MapRules::Tap::IGNORED) return;
    // Tapping the selected level again hides its information first, as a second tap does.
    level->setInfoVisible(true);
    // Runs after the tapped level is shown. With level 2 selected, a tap on 3 shows 3 and hides 2;
    // a tap on 2 itself shows and then hides it, which leaves no information up while the level
    // starts or the message appears.
    if (selectedLevel) selectedLevel->setInfoVisible(false);
    if (tap == MapRules::Tap::SELECTED) {
        selectLevel(level);
        return;
    }
    ButtonFactory::endedWithClick(type);
    if (tap == MapRules::Tap::START) {
        startLevel(level);
        return;
    }
    askToPlay(level);
}

void MapLayer::selectLevel(CircleSprite* level) {
    selectedLevel = level;
    // Only the ended phase gets past levelTapped, so the constant stands for the real phase here.
    ButtonFactory::endedWithClick(TouchEventType::ENDED);
    // Moves on only from the first of the two steps; a level selected at another step leaves the
    // overlay as it is.
    if (tutorialRunning() && AppConst::tutorStep == TutorialStep::CLICK_LEVEL_1) {
        advanceTutorial(TutorialStep::CLICK_LEVEL_2);
    }
}

void MapLayer::startLevel(CircleSprite* level) {
    LevelInfo info;
    // Cleared before the level is read. If reading fails, the map stays with nothing selected,
    // which matches the information levelTapped has already hidden.
    selectedLevel = nullptr;
    // A level that cannot be played (its reader says why) keeps the map on screen.
    if (!LevelData::readLevelInfo(info, level->getGalaxyId(), level->getLevel())) return;
    SceneNavigator::current()->showGameScene(info);
}

// Owned nothing, or equipped nothing: the way to the screen that fixes it.
void MapLayer::askToPlay(CircleSprite*) {
    const UserInfo& user = *UserInfo::getInstance();
    // One empty list is enough: a player with two crafts but no bullets is sent to the shop. With
    // something in both lists, what is missing is the equipping, so the inventory opens.
    const bool ownsNothing = user.ownedCrafts.empty() || user.ownedBullets.empty();
    MessagePopup* box =
        showMessage(ownsNothing ? MapRules::MESS_BUY_CRAFT_AND_BULLET : MapRules::MESS_EQUIP_ITEMS, OK);
    if (!box) return;
    // The popup is a separate node, so the choice made now is copied into the callback and does
    // not change if the profile does before OK is pressed.
    box->setOKCallback([this, ownsNothing](e2d::Ref*, void*) { ownsNothing ? openShop() : openInventory(); });
}

void MapLayer::pageTurned() {
    // The page view's index is taken over here, so a swipe and an arrow end in the same state.
    currentPage = pageView->getCurrentPageIndex() + 1;
    updateButton();
    if (selectedLevel) selectedLevel->setInfoVisible(false);
    // A selection does not survive a page turn. Back on the old page, the first tap on that level
    // counts as a new selection, not as the second tap that starts it.
    selectedLevel = nullptr;
    slideMenu->disableMenu();
}

void MapLayer::updateButton() {
    const MapRules::Arrows arrows = MapRules::arrows(currentPage, pageCount);
    previousButton->setVisible(arrows.previous);
    nextButton->setVisible(arrows.next);
}

void MapLayer::btnNextClicked(e2d::Ref*, TouchEventType type) {
    // endedWithClick is asked first, so it still runs for an arrow pressed during the tutorial;
    // only the page change is held back.
    if (!ButtonFactory::endedWithClick(type) || tutorialRunning()) return;
    // The number moves before the scroll finishes, so a quick second press counts from the page
    // being scrolled to. The arrows' visibility follows in pageTurned.
    currentPage = MapRules::nextPage(currentPage, pageCount);
    scrollToCurrentPage();
}

void MapLayer::btnPrevClicked(e2d::Ref*, TouchEventType type) {
    if (!ButtonFactory::endedWithClick(type) || tutorialRunning()) return;
    currentPage = MapRules::previousPage(currentPage);
    scrollToCurrentPage();
}

void MapLayer::scrollToCurrentPage() {
    pageView->scrollToPage(currentPage - 1);
}

void MapLayer::onBackKey() {
    // The back key does nothing while the tutorial overlay is up, so its steps cannot be left
    // halfway.
    if (tutorialRunning()) return;
    SceneNavigator::current()->showMenuScene();
}

// ================================================================ hooks

void MapLayer::openShop() {
    SceneNavigator::current()->showShopScene();
}

void MapLayer::openInventory() {
    SceneNavigator::current()->showInventoryScene();
}

void MapLayer::onSlideMenuOpened() {
    // Opening the menu counts as progress only at the step that asks for it. The next stop is the
    // inventory if tutorNextStep says so, otherwise the shop.
    if (tutorialRunning() && AppConst::tutorStep == TutorialStep::MAP_MENU) {
        advanceTutorial(AppConst::tutorNextStep == TutorialStep::MAP_INVENTORY ? TutorialStep::MAP_INVENTORY
                                                                               : TutorialStep::MAP_SHOP);
    }
}

void MapLayer::refreshGold() {
    updateGold();
}

// ================================================================ the logged-in row

void MapLayer::addOnlineButtons() {
    // Listening starts before the first request, so that a reply finds this layer already
    // registered.
    listenToServer(this);
    AppConnection::getInstance()->getNews();
    // The buttons must exist before the checks below, because a marker is placed relative to its
    // button and pointAt does nothing without one.
    addRewardButtons();
    addSocialButtons();
    // The flag is set in onResponse once the gift has arrived, so a later visit to the map shows
    // the marker from stored data and sends no new request. The wheel below works the same way.
    if (AppConst::isGetDailyGift)
        checkShowNewDailyGift();
    else
        AppConnection::getInstance()->getDailygift();
    if (AppConst::isGetWheelFortune)
        checkShowWheelFortune();
    else
        AppConnection::getInstance()->getWheelFortuneGifts();
}

void MapLayer::addRewardButtons() {
    dailyGiftButton =
        ButtonFactory::create(AppConst::BUTTON_GIFT, AppConst::BUTTON_GIFT_CLICK,
                              [this](e2d::Ref* s, TouchEventType t) { btnDailygiftClicked(s, t); });
    dailyGiftButton->setScale(1.2f);
    // The half width is multiplied by the same 1.2 as the scale, since the content size ignores
    // scaling. For a width of 50 the centre is 25 * 1.2 + 10 = 40 from the right edge.
    dailyGiftButton->setPosition(VisibleRect::rightTop() +
                                 e2d::Vec2(-(dailyGiftButton->getContentSize().width / 2) * 1.2f - 10, -120));
    addChild(dailyGiftButton);
    wheelButton = ButtonFactory::create(AppConst::BUTTON_WHEEL, AppConst::BUTTON_WHEEL_CLICK,
                                        [this](e2d::Ref* s, TouchEventType t) { btnWheelClicked(s, t); });
    wheelButton->setPosition(dailyGiftButton->getPosition() + e2d::Vec2(-1, -60));
    addChild(wheelButton);
}

void MapLayer::addSocialButtons() {
    inviteButton = ButtonFactory::create(AppConst::INVITE_BUTTON, "",
                                         [this](e2d::Ref* s, TouchEventType t) { btnInviteFBClicked(s, t); });
    const e2d::Size invite = inviteButton->getContentSize();
    inviteButton->setPosition(VisibleRect::leftTop() + e2d::Vec2(invite.width / 2 + 10, -120));
    addChild(inviteButton);
    // Only after the button is placed: the tip copies its position and z order.
    showInviteTip(AppConst::showInvite);
    newsButton = ButtonFactory::create(AppConst::MESSAGE_BUTTON, "",
                                       [this](e2d::Ref* s, TouchEventType t) { btnNewsClicked(s, t); });
    const float newsHeight = newsButton->getContentSize().height;
    // Half of each height plus 20 leaves a gap of 20 between the two buttons: heights of 60 and 40
    // put the centres 70 apart.
    newsButton->setPosition(inviteButton->getPosition() +
                            e2d::Vec2(0, -invite.height / 2 - newsHeight / 2 - 20));
    addChild(newsButton);
    showNewIcon();
}

void MapLayer::btnDailygiftClicked(e2d::Ref*, TouchEventType type) {
    if (!ButtonFactory::endedWithClick(type)) return;
    // Asked again at the tap, because the login may have ended since the row was built.
    if (!UserInfo::getInstance()->loggedIn) {
        showMessage(AppConst::MESS_NOT_LOGIN_DAIDLYGIFT, OK);
        return;
    }
    if (DailygiftPopup* popup = DailygiftPopup::create()) addChild(popup, ZOrder::POPUP);
}

void MapLayer::btnWheelClicked(e2d::Ref*, TouchEventType type) {
    if (!ButtonFactory::endedWithClick(type)) return;
    if (!UserInfo::getInstance()->loggedIn) {
        showMessage(AppConst::MESS_LOGIN_TO_SPIN, OK);
        return;
    }
    if (WheelPopup* popup = WheelPopup::create()) addChild(popup, ZOrder::POPUP);
}

void MapLayer::btnNewsClicked(e2d::Ref*, TouchEventType type) {
    if (!ButtonFactory::endedWithClick(type) || !UserInfo::getInstance()->loggedIn) return;
    // Cleared before showNewIcon, which reads this flag to decide whether to stop the badge.
    News::isNew = false;
    showNewIcon();
    if (NewsPopup* popup = NewsPopup::create()) addChild(popup, ZOrder::POPUP);
}

void MapLayer::btnInviteFBClicked(e2d::Ref*, TouchEventType type) {
    if (!ButtonFactory::endedWithClick(type) || !UserInfo::getInstance()->loggedIn) return;
    // Opening the invitation once is enough to end the tip; it does not wait for the result. The
    // stored flag keeps the tip away when the map is built again.
    AppConst::showInvite = false;
    showInviteTip(false);
    e2d::ValueMap params;
    // The user's id goes into the address, so the link differs from player to player.
    params["app_link"] =
        e2d::Value(InvitationLink::address(AppConst::APP_LINK, UserInfo::getInstance()->userId));
    params["preview_image_url"] = e2d::Value(std::string(AppConst::PREVIEW_IMAGE_URL));
    FBNDKHelper::getInstance()->inviteFriend(
        [](e2d::Node*, const e2d::Value&) { e2d::log("================= Invite friend succ"); }, this,
        params);
}

// ================================================================ server replies

void MapLayer::onResponse(const char* event, int error, const char*, e2d::ValueMap) {
    // A std::string must not be built from a null pointer, so a missing event name becomes an
    // empty one.
    const std::string name = event ? event : "";
    if (name == ServerCalls::GET_WHEEL_FORTUNE_GIFTS.method ||
        name == ServerCalls::RECEIVE_WHEEL_FORTUNE_GIFT.method) {
        AppConst::isGetWheelFortune = true;
        // Receiving a wheel gift ends here as well as fetching the list, since both call for a new
        // look at the time of the next spin.
        checkShowWheelFortune();
    } else if (name == ServerCalls::GET_DAILY_GIFT.method) {
        // The flag stays false after an error, so the next map built for a logged-in user asks for
        // the gift again.
        if (error != 0) {
            showMessage(AppConst::MESS_UNDEFINED_ERROR, OK);
            return;
        }
        AppConst::isGetDailyGift = true;
        checkShowNewDailyGift();
    } else if (name == ServerCalls::RECEIVE_DAILY_GIFT.method && error == 0) {
        // Once the gift is taken, the marker has nothing left to point at.
        stopAnimationBtnDailyGift();
    } else if (name == ServerCalls::GET_NEWS.method && error == 0 && News::isNew) {
        showNewIcon();
    }
}

void MapLayer::onFailed(const char* event, long code, const char*) {
    e2d::logTagged("map", "%s failed with %ld", event ? event : "?", code);
    showMessage(AppConst::MESS_UNDEFINED_ERROR, OK);
}

// ================================================================ markers

// A marker beside `target` (left of it for a negative side, right for a
// positive one) that keeps nudging towards it; made on first use.
e2d::Sprite* MapLayer::pointAt(e2d::Sprite*& marker, const char* picture, e2d::Node* target, float side) {
    // The marker parameter is a reference to the member pointer, so the sprite made here is
    // remembered and used again on later calls.
    if (!target) return nullptr;
    if (!marker) {
        marker = e2d::Sprite::createWithSpriteFrameName(picture);
        if (!marker) return nullptr;
        addChild(marker, target->getLocalZOrder());
    }
    const float half = marker->getContentSize().width / 2;
    const e2d::Vec2 base = target->getPosition();
    // Dropping the old actions before starting new ones keeps repeated calls from running several
    // movements on one sprite.
    marker->stopAllActions();
    marker->setVisible(true);
    marker->setPosition(base + e2d::Vec2(side * (half + 20), 0));
    // For a marker 40 wide on the left (side -1), it starts 40 from the target's centre, moves in
    // to 30, then out to 50. MoveTo uses a fixed point, so each round begins from the same place
    // and the marker does not drift.
    auto* nudge = e2d::Sequence::create(
        e2d::MoveTo::create(MARKER_STEP_SECONDS, base + e2d::Vec2(side * (half + 10), 0)),
        e2d::MoveBy::create(MARKER_STEP_SECONDS, e2d::Vec2(side * 20, 0)));
    // Two nudges of 0.4 seconds, then a rest of 0.5, make a cycle of 1.3 seconds.
    marker->runAction(e2d::RepeatForever::create(
        e2d::Sequence::create(e2d::Repeat::create(nudge, 2), e2d::DelayTime::create(0.5f))));
    return marker;
}

void MapLayer::stopMarker(e2d::Sprite* marker) {
    if (!marker) return;
    // The sprite is hidden but kept, so pointAt can show it again without making a new one.
    marker->stopAllActions();
    marker->setVisible(false);
}

void MapLayer::animationBtnDailyGift() {
    pointAt(dailyGiftMarker, AppConst::MAP_CLAIM, dailyGiftButton, -1);
}

void MapLayer::stopAnimationBtnDailyGift() {
    stopMarker(dailyGiftMarker);
}

void MapLayer::checkShowNewDailyGift() {
    if (Gift::getInstance()->received) {
        stopAnimationBtnDailyGift();
        return;
    }
    animationBtnDailyGift();
}

void MapLayer::animationBtnWheel() {
    pointAt(wheelMarker, AppConst::MAP_CLAIM, wheelButton, -1);
}

void MapLayer::stopAnimationBtnWheel() {
    stopMarker(wheelMarker);
}

int MapLayer::computeSecondsToNextSpin() const {
    const int serverTime = AppConnection::hasInstance() ? AppConnection::getInstance()->getServerTime() : 0;
    // A next spin at 1000 with the server at 940 leaves 60 seconds; zero or less means the wheel
    // is ready.
    return ItemInfo::getInstance()->nextTime - serverTime;
}

void MapLayer::checkShowWheelFortune() {
    secondsToNextSpin = computeSecondsToNextSpin();
    // Marker and countdown exclude each other: a ready wheel gets the marker, a waiting one the
    // countdown.
    if (secondsToNextSpin < 1) {
        animationBtnWheel();
        removeTimeSpin();
        return;
    }
    stopAnimationBtnWheel();
    showTimeSpin();
    // The key lets update_Time_Spin and the destructor remove this timer without holding on to the
    // callback.
    schedule([this](float elapsed) { update_Time_Spin(elapsed); }, 1.0f, UPDATE_TIME_SPIN_KEY);
}

void MapLayer::showTimeSpin() {
    if (!wheelButton) return;
    if (!spinCountdown) {
        // Made empty, as the text is set below on each call; the first call and the later ticks
        // share the same path.
        spinCountdown = e2d::Label::createWithTTF("", AppConst::FONT_LIVEWIRED, 20, e2d::Size::ZERO,
                                                  e2d::TextHAlignment::CENTER, e2d::TextVAlignment::CENTER);
        spinCountdown->setTextColor(e2d::Color4B(255, 184, 4, 255));
        spinCountdown->enableShadow(e2d::Color4B(83, 71, 71, 255), e2d::Size(1, -1), 1);
        addChild(spinCountdown, wheelButton->getLocalZOrder());
    }
    spinCountdown->setString(MapRules::countdownText(secondsToNextSpin));
    // Under the wheel button, but the button sits near the right edge: a
    // countdown with hours is wider than the room there, so it moves left
    // as far as it takes to be read whole.
    // Its top stays under the button's picture, whatever the font's height.
    const float drop = std::max(10.0f, spinCountdown->getContentSize().height / 2 + COUNTDOWN_MARGIN);
    const e2d::Vec2 under =
        wheelButton->getPosition() + e2d::Vec2(0, -wheelButton->getContentSize().height / 2 - drop);
    const float half = spinCountdown->getContentSize().width / 2;
    const float right = VisibleRect::right().x - COUNTDOWN_MARGIN - half;
    const float left = VisibleRect::left().x + COUNTDOWN_MARGIN + half;
    // With the screen from 0 to 480 and a label 80 wide, right is 436, so a button at 450 moves
    // the text to 436. The left limit is applied last and wins if the text is wider than the
    // screen, so its beginning stays readable.
    spinCountdown->setPosition(std::max(left, std::min(under.x, right)), under.y);
}

void MapLayer::removeTimeSpin() {
    if (!spinCountdown) return;
    spinCountdown->removeFromParentAndCleanup(true);
    // The parent held the label, so the pointer is cleared with it; showTimeSpin then makes a new
    // one when needed.
    spinCountdown = nullptr;
}

void MapLayer::update_Time_Spin(float) {
    // Worked out again from both times instead of counting down by one, so a late or skipped tick
    // adds no error.
    secondsToNextSpin = computeSecondsToNextSpin();
    if (secondsToNextSpin < 1) {
        removeTimeSpin();
        animationBtnWheel();
        // The timer ends itself here, once there is nothing left to count.
        unschedule(UPDATE_TIME_SPIN_KEY);
        return;
    }
    stopAnimationBtnWheel();
    showTimeSpin();
}

void MapLayer::showInviteTip(bool show) {
    if (!show) {
        stopMarker(inviteTip);
        return;
    }
    // Side 1 puts the tip to the right of the button, which stands at the left edge of the screen.
    pointAt(inviteTip, AppConst::INVITE_TIP, inviteButton, 1);
}

void MapLayer::showNewIcon() {
    if (!News::isNew) {
        stopMarker(newsBadge);
        return;
    }
    if (!newsButton) return;
    if (!newsBadge) {
        newsBadge = e2d::Sprite::createWithSpriteFrameName(AppConst::MESSAGE_NEW_ICON);
        if (!newsBadge) return;
        // The badge sits at the button's upper right corner, 5 lower: for a button of 60 by 40,
        // that is (30, 15) from its centre.
        const e2d::Size news = newsButton->getContentSize();
        newsBadge->setPosition(newsButton->getPosition() + e2d::Vec2(news.width / 2, news.height / 2 - 5));
        newsBadge->setRotation(30);
        addChild(newsBadge, newsButton->getLocalZOrder());
    }
    // This runs for each news reply and each new look at the flag, so the old blinking is stopped
    // before a new one starts.
    newsBadge->stopAllActions();
    newsBadge->setVisible(true);
    // Fades out and back in 0.2 seconds each way, ending at full opacity before each repeat.
    newsBadge->runAction(e2d::RepeatForever::create(
        e2d::Sequence::create(e2d::FadeTo::create(0.2f, 0), e2d::FadeTo::create(0.2f, 255))));
}

} // namespace kt_game_skyrift
