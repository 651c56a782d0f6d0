// PageView: swipes turn pages past the threshold, the turning event comes
// once per change, the ends clamp, and a drag that starts on a button
// cancels its press.
#include "engine/ui/PageView.h"

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

namespace e2d::test {
namespace {

using ui::Layout;
using ui::PageView;

// Drives a view of three 400 x 300 pages by swipes, by sliding calls and by direct jumps, and
// checks the page index, the scroll offset and the turning events. The fixture's listener appends
// the current index to turns_ at each event, so that list records both how often and where the
// view turned. Sliding needs frames to finish, so tests that wait for an event advance time before
// they compare. Later tests cover removal, clipping and a list used as a page.
class PageViewTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        view_ = PageView::create();
        view_->setContentSize(Size(400, 300));
        view_->setPosition(40, 100); // x 40..440, y 100..400
        for (int i = 0; i < 3; ++i) {
            // The pages are created without a size, and the view gives them its own.
            view_->addPage(Layout::create());
        }
        // The index is read inside the callback, so the recorded values also show that it is
        // already updated when the event arrives.
        view_->addEventListener(
            [this](Ref*, PageView::EventType) { turns_.push_back(view_->getCurrentPageIndex()); });
        scene_->addChild(view_);
    }

    // A swipe of `dx` points across the middle, then enough frames to settle.
    void swipe(float dx) {
        app_.drag({240, 250}, {240 + dx, 250}, 8);
        app_.advanceSeconds(1);
    }

    PageView* view_ = nullptr;
    std::vector<int> turns_;
};

// The pages start at x 0, 400 and 800, in the view's coordinates.
TEST_F(PageViewTest, PagesSitSideBySideAtTheViewsSize) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(view_->getPage(i)->getContentSize(), Size(400, 300));
        EXPECT_EQ(view_->getPage(i)->getPosition(), Vec2(400.0f * i, 0));
    }
}

TEST_F(PageViewTest, SwipesTurnPastTheThresholdAndClampAtTheEnds) {
    struct Step {
        const char* name;
        float dx;
        int pageAfter;
        std::vector<int> turnsSoFar;
    };
    // The steps build on each other: each starts on the page where the last one ended, and
    // turnsSoFar is the whole history. A swipe of 60 springs back and one of 150 turns, so the
    // threshold lies between them. At either end even 300 points neither turn nor report.
    const std::vector<Step> steps = {
        {"short swipe springs back", -60, 0, {}},
        {"swipe left turns", -150, 1, {1}},
        {"swipe left again", -150, 2, {1, 2}},
        {"swipe left at the last page", -300, 2, {1, 2}},
        {"swipe right turns back", 150, 1, {1, 2, 1}},
        {"swipe right", 200, 0, {1, 2, 1, 0}},
        {"swipe right at the first page", 300, 0, {1, 2, 1, 0}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        swipe(step.dx);
        EXPECT_EQ(view_->getCurrentPageIndex(), step.pageAfter);
        EXPECT_EQ(turns_, step.turnsSoFar);
        // After settling, the offset must be a whole page: page 2 rests at 800.
        EXPECT_FALSE(view_->isScrolling());
        EXPECT_EQ(view_->getScrollOffset(), 400.0f * step.pageAfter);
    }
}

// A pull of 160 to the right on the first page leaves the offset at 0, and 180 to the left on the
// last leaves it at 2 * 400 = 800. The offset is read before the finger lifts, so no settling can
// hide an overshoot.
TEST_F(PageViewTest, DragNeverMovesPastTheEnds) {
    app_.touchBegan({240, 250});
    app_.touchMoved({400, 250});
    EXPECT_EQ(view_->getScrollOffset(), 0);
    app_.touchEnded({400, 250});
    view_->setCurrentPageIndex(2);
    app_.touchBegan({240, 250});
    app_.touchMoved({60, 250});
    EXPECT_EQ(view_->getScrollOffset(), 800);
    app_.touchEnded({60, 250});
}

// The finger goes 100 points left, so the offset is 100 and the second page sits at 400 - 100 =
// 300.
TEST_F(PageViewTest, PagesFollowTheFingerDuringADrag) {
    app_.touchBegan({300, 250});
    app_.touchMoved({200, 250});
    EXPECT_EQ(view_->getScrollOffset(), 100);
    EXPECT_EQ(view_->getPage(1)->getPosition(), Vec2(300, 0));
    app_.touchEnded({200, 250});
}

// The view holds itself across the turning callback; every turn must give that hold back.
TEST_F(PageViewTest, TurningLeavesTheReferenceCountAsItWas) {
    app_.advance(1); // the creation's autorelease is drained
    const unsigned before = view_->getReferenceCount();
    view_->scrollToPage(1);
    app_.advanceSeconds(1);
    swipe(-200);
    // Confirms that both the call and the swipe really turned a page, without which an unchanged
    // count would prove nothing.
    ASSERT_EQ(turns_, (std::vector<int>{1, 2}));
    EXPECT_EQ(view_->getReferenceCount(), before);
}

// The index changes as soon as the slide is requested, but the event waits until the slide is
// over. Asking for the current page reports nothing, and going from page 2 to 0 reports once
// although page 1 is passed.
TEST_F(PageViewTest, ScrollToPageSlidesThenReportsOnce) {
    view_->scrollToPage(2);
    EXPECT_EQ(view_->getCurrentPageIndex(), 2);
    EXPECT_TRUE(turns_.empty());
    app_.advanceSeconds(1);
    EXPECT_EQ(turns_, std::vector<int>{2});
    EXPECT_EQ(view_->getScrollOffset(), 800);

    view_->scrollToPage(2);
    view_->scrollToPage(7); // clamped to the last page: no change
    app_.advanceSeconds(1);
    EXPECT_EQ(turns_, std::vector<int>{2});
    view_->scrollToPage(-3);
    app_.advanceSeconds(1);
    EXPECT_EQ(view_->getCurrentPageIndex(), 0);
    EXPECT_EQ(turns_, (std::vector<int>{2, 0}));
}

// Unlike scrollToPage(), this moves the pages within the call, 400 points to the left, and sends
// no event even after a second.
TEST_F(PageViewTest, JumpingToAPageIsImmediateAndQuiet) {
    view_->setCurrentPageIndex(1);
    EXPECT_EQ(view_->getScrollOffset(), 400);
    EXPECT_EQ(view_->getPage(0)->getPosition(), Vec2(-400, 0));
    app_.advanceSeconds(1);
    EXPECT_TRUE(turns_.empty());
}

TEST_F(PageViewTest, ASwipeStartingOnAButtonTurnsThePageWithoutClicking) {
    solidFrame("page_button", 100, 60, Color4B(255, 255, 0, 255));
    auto* button = ui::Button::create("page_button", "", "", ui::TextureResType::PLIST);
    // The page's corner is at world (40, 100), so the button covers x 190..290 and y 220..280, and
    // the drag below starts on it at x 270.
    button->setPosition(200, 150); // world 240, 250
    int clicks = 0;
    std::vector<ui::Widget::TouchEventType> events;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    button->addTouchEventListener([&](Ref*, ui::Widget::TouchEventType type) { events.push_back(type); });
    view_->getPage(0)->addChild(button);

    // This tap shows that the button does react to clicks, so the unchanged count after the drag
    // means something.
    app_.tap({240, 250});
    EXPECT_EQ(clicks, 1);

    events.clear();
    app_.drag({270, 250}, {100, 250}, 8);
    app_.advanceSeconds(1);
    EXPECT_EQ(clicks, 1);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), ui::Widget::TouchEventType::CANCELED);
    EXPECT_EQ(view_->getCurrentPageIndex(), 1);
    EXPECT_EQ(turns_, std::vector<int>{1});
}

// Removing the current last page moves the index back to 1. With no pages left it is 0 and not -1,
// so an index of 0 does not prove that a page exists.
TEST_F(PageViewTest, RemovingPagesKeepsTheIndexInRange) {
    view_->setCurrentPageIndex(2);
    view_->removePageAtIndex(2);
    EXPECT_EQ(view_->getPageCount(), 2);
    EXPECT_EQ(view_->getCurrentPageIndex(), 1);
    view_->removeAllPages();
    EXPECT_EQ(view_->getPageCount(), 0);
    EXPECT_EQ(view_->getCurrentPageIndex(), 0);
    EXPECT_EQ(view_->getChildrenCount(), 0u);
}

TEST_F(PageViewTest, OnlyTheCurrentPageShows) {
    for (int i = 0; i < 3; ++i) {
        // The cast holds because SetUp added plain Layout pages.
        auto* page = static_cast<Layout*>(view_->getPage(i));
        page->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
        page->setBackGroundColor(i == 1 ? Color3B(0, 0, 255) : Color3B(255, 0, 0));
    }
    view_->setCurrentPageIndex(1);
    Image frame = drawFrame();
    EXPECT_EQ(pixelAt(frame, 45, 105), Color4B(0, 0, 255, 255));
    EXPECT_EQ(pixelAt(frame, 435, 395), Color4B(0, 0, 255, 255));
    // The neighbouring red pages touch the view's edges at x 40 and 440, so black 5 points outside
    // shows that they are clipped.
    EXPECT_EQ(pixelAt(frame, 35, 250), Color4B(0, 0, 0, 255));
    EXPECT_EQ(pixelAt(frame, 445, 250), Color4B(0, 0, 0, 255));
}

// Pages that clip inside a view that clips, as the news popup nests them.
TEST_F(PageViewTest, ListPagesClipInsideTheView) {
    solidFrame("tall_row", 300, 200, Color4B(0, 255, 255, 255));
    // Clears the fixture's pages so that the list becomes the first and current page.
    view_->removeAllPages();
    auto* list = ui::ListView::create();
    list->setItemsMargin(10);
    for (int i = 0; i < 2; ++i) {
        list->pushBackCustomItem(ui::ImageView::create("tall_row", ui::TextureResType::PLIST));
    }
    view_->addPage(list);
    // The list was never given a size, so this one comes from addPage().
    EXPECT_EQ(list->getContentSize(), Size(400, 300));
    // Rows at list y 100..300 and -110..90, that is world y 200..400 and
    // -10..190 with the view at y 100: the second row sticks out below.
    Image frame = drawFrame();
    EXPECT_EQ(pixelAt(frame, 150, 395), Color4B(0, 255, 255, 255)); // first row
    EXPECT_EQ(pixelAt(frame, 150, 195), Color4B(0, 0, 0, 255));     // the margin between rows
    EXPECT_EQ(pixelAt(frame, 150, 105), Color4B(0, 255, 255, 255)); // second row, inside
    EXPECT_EQ(pixelAt(frame, 150, 95), Color4B(0, 0, 0, 255));      // second row, clipped
}

} // namespace
} // namespace e2d::test
