// The tutorial overlay on its own: every step's text, the veil with its hole,
// a hole over a located control, skipping and finishing for good.
#include "ui/tutorial/TutorialLayer.h"

#include "../ScreenTestbed.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/render/Image.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "ui/kit/ButtonFocus.h"
#include "ui/kit/ButtonFactory.h"
#include "ui/kit/VisibleRect.h"

namespace screen_test {
namespace {

// The scene owns the nodes through its child lists and these pointers only watch them. Each test
// puts its own controls on `screen`, under the tutorial.
class TutorialLayerTest : public ScreenTestbed {
protected:
    void SetUp() override {
        ScreenTestbed::SetUp();
        newPlayer();
        e2d::Scene* scene = e2d::Scene::create();
        screen = e2d::Layer::create();
        scene->addChild(screen);
        tutorial = TutorialLayer::create();
        // Order 100 keeps the overlay above controls that the tests add later with the default
        // order of 0, so the veil lies over them.
        screen->addChild(tutorial, 100);
        show(scene);
    }

    e2d::Layer* screen = nullptr;
    TutorialLayer* tutorial = nullptr;
};

TEST_F(TutorialLayerTest, EveryStepShowsItsTextAndSetsTheStep) {
    const std::pair<int, const char*> steps[] = {
        {1, "Click \"Menu\""},       {2, "Click \"Shop\""},  {3, "Buy a ship"},
        {4, "Click \"Bullet\" Tab"}, {5, "Buy a bullet"},    {6, "Click \"Back\""},
        {7, "Click \"Inventory\""},  {8, "Click \"Equip\""}, {9, "Click \"Bullet\" Tab"},
        {10, "Click \"Equip\""},     {11, "Click \"Back\""}, {12, "Click to show \nlevel's information"},
        {13, "Click again to Play"},
    };
    // The steps run in a row on one layer, not on a fresh one each, so a step that left its nodes
    // behind would push the next count past three.
    for (const auto& [step, text] : steps) {
        SCOPED_TRACE(step);
        tutorial->showStep(step);
        EXPECT_EQ(AppConst::tutorStep, step);
        ASSERT_NE(tutorial->getText(), nullptr);
        EXPECT_EQ(tutorial->getText()->getString(), text);
        // One veil with its hole, the arrow and the text: the last step's nodes are gone.
        EXPECT_EQ(tutorial->getStepContainer()->getChildrenCount(), 3u);
    }
    // No step has the number 99: the call must leave the step number at 13, the last one shown.
    tutorial->showStep(99);
    EXPECT_EQ(AppConst::tutorStep, 13);
}

TEST_F(TutorialLayerTest, TheVeilDarkensAllButTheHole) {
    // White at order -1 lies under everything, so a pixel's red value tells directly how much
    // light the veil lets through: a quarter of 255 is about 64, the value expected below with a
    // tolerance of 4.
    screen->addChild(e2d::LayerColor::create(e2d::Color4B(255, 255, 255, 255), 480, 800), -1);
    tutorial->showClickMenu();
    // The hole's place is read from the highlight, so the pixel sampled in the hole at the end
    // follows it.
    const e2d::Vec2 hole = tutorial->getHighlight()->getPosition();
    EXPECT_EQ(hole, VisibleRect::rightBottom() + e2d::Vec2(-60, 50));
    const std::string path = picturePath("tutorial_veil");
    ASSERT_TRUE(app->saveFrame(path));
    e2d::Image frame;
    ASSERT_TRUE(frame.initWithImageFile(path));
    // Four bytes make a pixel and red is the first. In a frame of 480 by 800, the point (100, 600)
    // lies in row 800 - 1 - 600 = 199, so its byte is (199 * 480 + 100) * 4 = 382480. This holds
    // while one point of the scene is one pixel of the picture.
    const auto redAt = [&](const e2d::Vec2& p) {
        // Picture rows run from the top.
        const size_t row = static_cast<size_t>(frame.getHeight() - 1 - static_cast<int>(p.y));
        return frame.getData()[(row * static_cast<size_t>(frame.getWidth()) + static_cast<size_t>(p.x)) * 4];
    };
    // White under a quarter of the light far from the hole, untouched in it.
    EXPECT_NEAR(redAt(e2d::Vec2(100, 600)), 64, 4);
    EXPECT_GT(redAt(hole + e2d::Vec2(0, 20)), 200);
}

TEST_F(TutorialLayerTest, TheHoleFollowsALocatedControl) {
    auto* control = e2d::Sprite::createWithSpriteFrameName("ico_buy_normal.png");
    control->setPosition(200, 300);
    screen->addChild(control);
    // The locator knows a control for step 3 alone and returns null for the rest, so one test
    // covers both the located hole and the fixed one.
    tutorial->setTargetLocator([control](int step) { return step == 3 ? control : nullptr; });
    tutorial->showClickBuyCraft();
    EXPECT_EQ(tutorial->getHighlight()->getPosition(), e2d::Vec2(200, 300));
    // The arrow keeps its distance to the hole: (270, 430) - (312, 507) in the design.
    EXPECT_EQ(tutorial->getArrow()->getPosition(), e2d::Vec2(200 - 42, 300 - 77));
    // With null from the locator the hole goes to this step's fixed place; the control found a
    // step earlier must not hold it at (200, 300).
    tutorial->showClickShopBullet();
    EXPECT_EQ(tutorial->getHighlight()->getPosition(), e2d::Vec2(335, 690));
}

TEST_F(TutorialLayerTest, TheFocusKeepsToTheHoleAndTheTutorialsOwnButtons) {
    // These buttons are direct children of `screen`, which is how the guide step's check below
    // tells them from the tutorial's own.
    const auto button = [this](float x, float y) {
        auto* b = ButtonFactory::create(AppConst::BTN_OK_NORMAL, AppConst::BTN_OK_CLICKED, nullptr);
        b->setPosition(e2d::Vec2(x, y));
        screen->addChild(b);
        return b;
    };
    // The target sits where the hole will open. Of the two others, one is far away and one shares
    // its row, so being level with the hole is not enough to take the focus.
    e2d::ui::Button* target = button(200, 300);
    button(100, 600);
    button(380, 300);
    tutorial->setTargetLocator([target](int step) { return step == 3 ? target : nullptr; });
    tutorial->showClickBuyCraft();
    // Comparing whole vectors fixes the order too: the target comes first, then the skip button.
    // The search starts at `screen`, which holds both the buttons and the overlay.
    EXPECT_EQ(ButtonFocus::pressable(*screen),
              (std::vector<e2d::ui::Button*>{target, tutorial->getSkipButton()}))
        << "the buttons under the veil take no focus";
    // The guide step has no hole: only its own buttons.
    tutorial->showGamePlay();
    for (e2d::ui::Button* b : ButtonFocus::pressable(*screen))
        EXPECT_NE(b->getParent(), screen) << "a veiled button at " << b->getPositionX();
    // The loop above would pass on an empty list, so this makes sure that the tutorial's buttons
    // are still found.
    EXPECT_FALSE(ButtonFocus::pressable(*screen).empty());
}

TEST_F(TutorialLayerTest, SkippingEndsItForGoodAndTellsTheScreen) {
    int skipped = 0;
    auto* dispatcher = e2d::Director::getInstance()->getEventDispatcher();
    // The callback holds a reference to the local counter, so the listener has to be removed
    // before the test returns.
    auto* listener = dispatcher->addCustomEventListener(AppConst::EVENT_SKIP_TUTORIAL,
                                                        [&](e2d::EventCustom*) { ++skipped; });
    tutorial->showClickMenu();
    tapNode(*tutorial->getSkipButton());
    dispatcher->removeEventListener(listener);
    EXPECT_EQ(skipped, 1);
    EXPECT_FALSE(user().tutorialActive);
    // The tutorial was the only child of `screen`, so a count of zero means it has removed itself.
    // The `tutorial` pointer must not be used from here on.
    EXPECT_EQ(screen->getChildrenCount(), 0u);
    // Loading the user again makes the next checks look at what was kept, not just at the flags
    // the tap changed in memory.
    UserInfo::getInstance()->getDataFromCache();
    EXPECT_FALSE(user().firstLogin);
    EXPECT_FALSE(user().tutorialActive);
}

TEST_F(TutorialLayerTest, TheGameStepStartsTheLevelAndFinishesTheTutorial) {
    int completed = 0;
    auto* dispatcher = e2d::Director::getInstance()->getEventDispatcher();
    auto* listener = dispatcher->addCustomEventListener(AppConst::EVENT_COMPLETE_TUTORIAL,
                                                        [&](e2d::EventCustom*) { ++completed; });
    // The step is shown without the thirteen before it, so it has to set its number, 14, by
    // itself.
    tutorial->showGamePlay();
    EXPECT_EQ(AppConst::tutorStep, 14);
    EXPECT_TRUE(
        containsText(*tutorial, "Slide one finger on screen to move the ship\nand avoid Boss's bullets"));
    EXPECT_TRUE(
        containsText(*tutorial, "Your ship will be damaged if boss's bullets\ngo through ship's red point"));
    // Only the saving is checked here; the picture's content is not compared with anything.
    EXPECT_TRUE(app->saveFrame(picturePath("tutorial_step14_alone")));
    // The start button ends the tutorial through the completion event, where the skip button sends
    // the skip event.
    tapNode(*tutorial->getStartButton());
    dispatcher->removeEventListener(listener);
    EXPECT_EQ(completed, 1);
    UserInfo::getInstance()->getDataFromCache();
    EXPECT_FALSE(user().tutorialActive);
}

} // namespace
} // namespace screen_test
