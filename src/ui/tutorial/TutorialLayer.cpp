// TutorialLayer: the step table, the veil with its hole, and the way out.
#include "ui/tutorial/TutorialLayer.h"

#include "data/AppConst.h"
#include "data/UserInfo.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "ui/kit/ButtonFactory.h"
#include "ui/kit/VisibleRect.h"
#include "ui/tutorial/HintPlacement.h"
#include "ui/tutorial/TutorialStep.h"

namespace kt_game_skyrift {

namespace {

// One pointing step. Positions are design points; with `fromBottomRight` they
// count from the visible bottom-right corner. A text offset is
// (arrow width × textWidthFactor + textOffset.x, textOffset.y).
struct PointingStep {
    // The key findStep matches on, so numbers must be unique: the first row with a given number
    // wins.
    int step;
    const char* text;
    const char* picture;
    bool fromBottomRight;
    // The centre of the hole, since the picture's anchor is set to its middle.
    e2d::Vec2 highlight;
    // The highlight's x also moves by this many picture widths (the equip button's rule).
    float highlightWidthFactor;
    // Only its distance from `highlight` matters once a locator finds the real control; the pair
    // then moves together.
    e2d::Vec2 arrow;
    bool flipX;
    bool flipY;
    float rotation;
    float textWidthFactor;
    e2d::Vec2 textOffset;
};

// clang-format off
const PointingStep POINTING_STEPS[] = {
    // step, text, picture, from RB, highlight, +picture widths, arrow, flip x, flip y, rotation, text: arrow widths, offset
    {1, "Click \"Menu\"", "map/gear.png", true, {-60, 50}, 0, {-150, 70}, false, false, 0, -0.5f, {0, 50}},
    {2, "Click \"Shop\"", "map/shop_normal.png", true, {-60, 230}, 0, {-150, 250}, false, false, 0, -0.5f, {0, 50}},
    {3, "Buy a ship", "ico_buy_normal.png", false, {312, 507}, 0, {270, 430}, false, true, -30, -0.5f, {-60, -50}},
    {4, "Click \"Bullet\" Tab", "ico_bullet_normal.png", false, {335, 690}, 0, {270, 630}, false, true, -30, -0.5f, {-60, -50}},
    {5, "Buy a bullet", "ico_buy_normal.png", false, {305, 507}, 0, {270, 430}, false, true, -30, -0.5f, {-60, -50}},
    {6, "Click \"Back\"", "ico_back_normal.png", false, {398, 32}, 0, {325, 60}, false, false, 0, -0.5f, {-45, 45}},
    {7, "Click \"Inventory\"", "map/inven_normal.png", true, {-60, 170}, 0, {-150, 200}, false, false, 0, -0.5f, {0, 50}},
    {8, "Click \"Equip\"", "ico_equip_normal.png", true, {-107, 460}, -0.5f, {-150, 390}, true, true, 80, -0.5f, {60, -60}},
    {9, "Click \"Bullet\" Tab", "ico_bullet_normal.png", false, {335, 687}, 0, {270, 630}, false, true, -30, -0.5f, {-60, -50}},
    {10, "Click \"Equip\"", "ico_equip_normal.png", true, {-107, 460}, -0.5f, {-150, 390}, true, true, 80, -0.5f, {60, -60}},
    {11, "Click \"Back\"", "ico_back_normal.png", false, {399, 39}, 0, {325, 60}, false, false, 0, -0.5f, {-45, 45}},
    {12, "Click to show \nlevel's information", "map/lv_yellow.png", false, {98, 94}, 0, {145, 150}, true, false, -40, 0.5f, {45, 70}},
    {13, "Click again to Play", "map/circle1.png", false, {98, 94}, 0, {140, 190}, true, false, -40, 0.5f, {45, 60}},
};
// clang-format on

const PointingStep* findStep(int step) {
    // Gives null for a number without a row. Step 14 has none, which is why showStep tests for it
    // before it comes here.
    for (const PointingStep& s : POINTING_STEPS) {
        if (s.step == step) return &s;
    }
    return nullptr;
}

// With the visible right-bottom corner at (480, 0), the menu row's {-60, 50} becomes (420, 50); a
// point not counted from the corner passes through unchanged.
e2d::Vec2 designPoint(bool fromBottomRight, const e2d::Vec2& point) {
    return fromBottomRight ? VisibleRect::rightBottom() + point : point;
}

const e2d::Color4B TEXT_YELLOW(255, 255, 0, 255);
constexpr float HINT_MARGIN = 10;

} // namespace

TutorialLayer* TutorialLayer::create() {
    return e2d::createWithInit<TutorialLayer>();
}

bool TutorialLayer::init() {
    if (!e2d::Layer::init()) {
        return false;
    }
    // Everything a step creates goes in this container, so beginStep can drop it all at once. The
    // skip button is added to the layer itself and outlives the change of step.
    stepContainer = e2d::Layer::create();
    addChild(stepContainer);
    skipButton = ButtonFactory::create(AppConst::BTN_SKIP_NORMAL, AppConst::BTN_SKIP_CLICKED,
                                       [this](e2d::Ref* s, TouchEventType t) { skipClicked(s, t); });
    // A button that could not be made is left out and init still succeeds, so other code has to
    // test skipButton before using it.
    if (skipButton) {
        // At the bottom, the one band every host screen keeps free: the top
        // carries the map's galaxy title, the shop's header picture and the
        // game's boss bar, the bottom corners the gold, the gear and the back
        // buttons. A little left of centre, clear of the arrow that points at
        // a back button from the left.
        const e2d::Size size = skipButton->getContentSize();
        // A button 40 points high is placed 20 + 6 = 26 points above the bottom edge.
        skipButton->setPosition(VisibleRect::bottom() +
                                e2d::Vec2(-SKIP_LEFT_OF_CENTRE, size.height / 2 + SKIP_MARGIN));
        addChild(skipButton, 1);
    }
    return true;
}

// ---- steps ----------------------------------------------------------------------------

void TutorialLayer::showClickMenu() {
    // This and the twelve wrappers below go through showStep, so a number without a table row ends
    // in a log line and never reaches the unchecked lookup in showPointingStep.
    showStep(TutorialStep::MAP_MENU);
}
void TutorialLayer::showClickShop() {
    showStep(TutorialStep::MAP_SHOP);
}
void TutorialLayer::showClickBuyCraft() {
    showStep(TutorialStep::BUY_CRAFT);
}
void TutorialLayer::showClickShopBullet() {
    showStep(TutorialStep::SHOP_BULLET_TAB);
}
void TutorialLayer::showClickBuyBullet() {
    showStep(TutorialStep::BUY_BULLET);
}
void TutorialLayer::showClickShopBack() {
    showStep(TutorialStep::SHOP_BACK);
}
void TutorialLayer::showClickInven() {
    showStep(TutorialStep::MAP_INVENTORY);
}
void TutorialLayer::showClickEquipCraft() {
    showStep(TutorialStep::EQUIP_CRAFT);
}
void TutorialLayer::showClickInvenBullet() {
    showStep(TutorialStep::INVENTORY_BULLET_TAB);
}
void TutorialLayer::showClickEquipBullet() {
    showStep(TutorialStep::EQUIP_BULLET);
}
void TutorialLayer::showClickInvenBack() {
    showStep(TutorialStep::INVENTORY_BACK);
}
void TutorialLayer::showClickLevel1() {
    showStep(TutorialStep::CLICK_LEVEL_1);
}
void TutorialLayer::showClickLevel2() {
    showStep(TutorialStep::CLICK_LEVEL_2);
}

// The guide step is tested first because it has no table row. An unknown number returns before
// beginStep, leaving tutorStep and the shown nodes untouched.
void TutorialLayer::showStep(int step) {
    if (step == TutorialStep::GAME_GUIDE) {
        showGamePlay();
    } else if (findStep(step)) {
        showPointingStep(step);
    } else {
        e2d::logTagged("ui", "TutorialLayer: no step %d; the overlay stays as it is", step);
    }
}

// Each step starts here, before it creates any node. The members are plain pointers into the
// container's children, so they are cleared along with the removal; allowsFocus and keepHintsClear
// take null to mean that the step has no such node.
void TutorialLayer::beginStep(int step) {
    AppConst::tutorStep = step;
    stepContainer->removeAllChildrenWithCleanup(true);
    highlight = nullptr;
    arrow = nullptr;
    text = nullptr;
    startButton = nullptr;
}

// Takes the middle of the control in its own space, (50, 20) for a 100 by 40 button, then goes
// through world space into this layer's space. The result doesn't depend on the control's anchor
// or on how deep it sits in the host screen. An empty locator, or one that returns null, yields
// the design position.
e2d::Vec2 TutorialLayer::targetPosition(int step, const e2d::Vec2& designPosition) const {
    e2d::Node* target = targetLocator ? targetLocator(step) : nullptr;
    if (!target) {
        return designPosition;
    }
    const e2d::Size size = target->getContentSize();
    const e2d::Vec2 world = target->convertToWorldSpace(e2d::Vec2(size.width / 2, size.height / 2));
    return convertToNodeSpace(world);
}

void TutorialLayer::showPointingStep(int step) {
    // The lookup is dereferenced unchecked: callers must have made sure that the step has a row,
    // as showStep does.
    const PointingStep& s = *findStep(step);
    beginStep(step);

    highlight = e2d::Sprite::createWithSpriteFrameName(s.picture);
    // A missing picture is replaced by a blank sprite, so the lines below and keepHintsClear still
    // have a node to measure and place.
    if (!highlight) {
        highlight = e2d::Sprite::create();
    }
    const float pictureWidth = highlight->getContentSize().width;
    // For an equip row with a picture 80 wide, x is -107 + 80 × -0.5 = -147 from the right edge,
    // or 333 when that edge is at 480. The width must therefore be known before the position.
    const e2d::Vec2 design =
        designPoint(s.fromBottomRight, s.highlight + e2d::Vec2(pictureWidth * s.highlightWidthFactor, 0));
    const e2d::Vec2 at = targetPosition(step, design);
    highlight->setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    highlight->setPosition(at);
    // The highlight is handed over as the clipper's stencil and not added as a child. Its position
    // is in layer coordinates, which holds because the clipper sits at (0, 0).
    stepContainer->addChild(getClipper(highlight, drawBg()));

    // The arrow keeps its place relative to the control it points at.
    arrow = e2d::Sprite::createWithSpriteFrameName(AppConst::TUTOR_ARROW);
    if (arrow) {
        arrow->setFlippedX(s.flipX);
        arrow->setFlippedY(s.flipY);
        arrow->setRotation(s.rotation);
        // `at - design` is how far the real control lies from its table place. For step 1 with the
        // corner at (480, 0), design is (420, 50); a control found at (400, 60) shifts the arrow
        // by (-20, 10), from (330, 70) to (310, 80).
        arrow->setPosition(designPoint(s.fromBottomRight, s.arrow) + (at - design));
        stepContainer->addChild(arrow);
    }
    // Without an arrow the width counts as 0 and the words are placed from the control itself.
    const float arrowWidth = arrow ? arrow->getContentSize().width : 0;
    text = e2d::Label::createWithTTF(s.text, AppConst::FONT_ASPACE, 20);
    text->setTextColor(TEXT_YELLOW);
    const e2d::Vec2 arrowAt = arrow ? arrow->getPosition() : at;
    // For step 12 and an arrow 60 wide, the words go 60 × 0.5 + 45 = 75 points right of the arrow
    // and 70 above it.
    text->setPosition(arrowAt + e2d::Vec2(arrowWidth * s.textWidthFactor + s.textOffset.x, s.textOffset.y));
    stepContainer->addChild(text);
    // These are only the table's places. The check against the host screen waits for the next
    // visit, because the host's layouts may not have placed their children yet.
    hintsPending = true;
}

// The walk starts at the button and climbs its parents, so anything inside this layer is accepted.
// Any other button needs its centre within the highlight's world box; overlapping the edge is not
// enough. With no highlight, as in the guide step, only the layer's own buttons pass.
bool TutorialLayer::allowsFocus(const e2d::ui::Button& button) const {
    for (const e2d::Node* at = &button; at; at = at->getParent()) {
        if (at == this) return true;
    }
    if (!highlight) return false;
    const e2d::Size size = button.getContentSize();
    const e2d::Vec2 centre = button.convertToWorldSpace(e2d::Vec2(size.width / 2, size.height / 2));
    return HintPlacement::worldBox(*highlight).containsPoint(centre);
}

// The screen beneath is drawn first: by now its pages and lists stand where
// the player sees them.
void TutorialLayer::visit(e2d::Renderer& renderer, const e2d::AffineTransform& parentTransform,
                          bool parentDirty) {
    // The flag is cleared so that the search runs once for each pointing step and not on every
    // frame. It runs before the base visit, so this frame already draws the moved hints.
    if (hintsPending) {
        hintsPending = false;
        keepHintsClear();
    }
    e2d::Layer::visit(renderer, parentTransform, parentDirty);
}

// The table's places fit the screens as first drawn; names, prices and
// buttons of the real layouts may lie there, and they stay readable.
void TutorialLayer::keepHintsClear() {
    // A flag still pending when the guide step replaces a pointing step does nothing, as beginStep
    // has nulled these pointers. The parent is needed because the obstacles are collected from it.
    if (!arrow || !text || !highlight || !getParent()) return;
    const e2d::Rect target = HintPlacement::worldBox(*highlight);
    // This layer is left out so that the hint's own words don't count as an obstacle. That also
    // leaves out the skip button, which is why it is added by hand.
    std::vector<e2d::Rect> obstacles = HintPlacement::obstaclesUnder(*getParent(), *this, target);
    if (skipButton && skipButton->isVisible()) obstacles.push_back(HintPlacement::worldBox(*skipButton));
    // A little inside the screen's edges: glyphs reach a little past their label's box.
    const e2d::Rect visible = VisibleRect::getVisibleRect();
    // A visible area of 480 by 800 at (0, 0) becomes 460 by 780 at (10, 10).
    const e2d::Rect screen(
        visible.origin + e2d::Vec2(HINT_MARGIN, HINT_MARGIN),
        e2d::Size(visible.size.width - 2 * HINT_MARGIN, visible.size.height - 2 * HINT_MARGIN));
    if (!HintPlacement::place(*arrow, *text, target, obstacles, screen)) {
        e2d::logTagged("ui", "TutorialLayer: step %d finds no clear place for its hint; it keeps the table's",
                       AppConst::tutorStep);
    }
}

// No control is singled out here, so the veil is added without a clipper and has no hole.
void TutorialLayer::showGamePlay() {
    beginStep(TutorialStep::GAME_GUIDE);
    stepContainer->addChild(drawBg());
    const e2d::Vec2 c = VisibleRect::center();
    e2d::Vec2 firstText;
    e2d::Vec2 secondText;
    addGuide(AppConst::GUIDE_1, c + e2d::Vec2(0, 200),
             "Slide one finger on screen to move the ship\nand avoid Boss's bullets", firstText);
    addGuide(AppConst::GUIDE_2, c + e2d::Vec2(0, -50),
             "Your ship will be damaged if boss's bullets\ngo through ship's red point", secondText);
    startButton = ButtonFactory::create(AppConst::BTN_START_2_NORMAL, AppConst::BTN_START_2_CLICKED,
                                        [this](e2d::Ref* s, TouchEventType t) { startClicked(s, t); });
    if (startButton) {
        // Uses the caption position that the second addGuide call filled in, so the button must be
        // placed after it.
        startButton->setPosition(secondText + e2d::Vec2(0, -80));
        stepContainer->addChild(startButton);
    }
}

// Stacks the caption under the picture and reports its position through `captionAt`, so the caller
// can place more below. A missing picture counts as height 0 and the caption is still shown.
void TutorialLayer::addGuide(const char* picture, const e2d::Vec2& at, const char* caption,
                             e2d::Vec2& captionAt) {
    auto* guide = e2d::Sprite::createWithSpriteFrameName(picture);
    const float pictureHeight = guide ? guide->getContentSize().height : 0;
    if (guide) {
        guide->setPosition(at);
        stepContainer->addChild(guide);
    }
    auto* label = e2d::Label::createWithTTF(caption, AppConst::FONT_BATMAN, 14);
    label->setAlignment(e2d::TextHAlignment::CENTER);
    // With a picture 100 high and a label 34 high the offset is -50 - 17 - 10 = -77, which leaves
    // a gap of 10 between them when both are centred on their positions.
    captionAt = at + e2d::Vec2(0, -pictureHeight / 2 - label->getContentSize().height / 2 - 10);
    label->setPosition(captionAt);
    stepContainer->addChild(label);
}

// ---- veil -------------------------------------------------------------------------------

e2d::DrawNode* TutorialLayer::drawBg() {
    const e2d::Rect visible = VisibleRect::getVisibleRect();
    const e2d::Vec2 corners[4] = {
        {0, 0}, {visible.size.width, 0}, {visible.size.width, visible.size.height}, {0, visible.size.height}};
    e2d::DrawNode* veil = e2d::DrawNode::create();
    veil->drawSolidPoly(corners, 4, e2d::Color4F(0, 0, 0, 0.75f));
    // getClipper copies this size to the clipper, so it has to be set on the veil.
    veil->setContentSize(visible.size);
    veil->setAnchorPoint(e2d::Vec2(0, 0));
    veil->setPosition(e2d::Vec2(0, 0));
    return veil;
}

e2d::ClippingNode* TutorialLayer::getClipper(e2d::Node* stencil, e2d::Node* content) {
    e2d::ClippingNode* clipper = e2d::ClippingNode::create(stencil);
    // Inverted, the veil is drawn everywhere except where the stencil is; otherwise only the
    // control would be darkened.
    clipper->setInverted(true);
    clipper->setAlphaThreshold(0);
    clipper->setContentSize(content->getContentSize());
    clipper->setAnchorPoint(e2d::Vec2(0, 0));
    clipper->setPosition(e2d::Vec2(0, 0));
    clipper->addChild(content);
    return clipper;
}

// ---- the way out --------------------------------------------------------------------------

void TutorialLayer::completeTutorial() {
    // The profile's flags are changed before the save. Removal comes last because it can drop the
    // final reference to this layer, so no member may be touched after it. The parent is tested
    // since an event listener may already have removed the layer.
    UserInfo* user = UserInfo::getInstance();
    user->tutorialActive = false;
    user->firstLogin = false;
    user->saveFirstLogin(true);
    e2d::log("----------- TutorialLayer::completeTutorial: the tutorial is over for this profile");
    if (getParent()) {
        removeFromParentAndCleanup(true);
    }
}

void TutorialLayer::skipClicked(e2d::Ref* /*sender*/, TouchEventType type) {
    if (!ButtonFactory::endedWithClick(type)) {
        return;
    }
    e2d::log("----------- TutorialLayer::skip click");
    // Keeps a second tap from ending the tutorial twice.
    skipButton->setEnabled(false);
    // The layer may be gone once the event is handled, so it stays alive until done.
    retain();
    // The event goes out before completeTutorial, so its listeners run while tutorialActive has
    // not yet been cleared here.
    e2d::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(AppConst::EVENT_SKIP_TUTORIAL);
    completeTutorial();
    release();
}

void TutorialLayer::startClicked(e2d::Ref* /*sender*/, TouchEventType type) {
    if (!ButtonFactory::endedWithClick(type)) {
        return;
    }
    // As with skipping, a listener or completeTutorial may remove the layer, and the start button
    // whose callback is running belongs to it. The extra reference keeps both until release, which
    // must stay the last statement.
    retain();
    e2d::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        AppConst::EVENT_COMPLETE_TUTORIAL);
    completeTutorial();
    release();
}

} // namespace kt_game_skyrift
