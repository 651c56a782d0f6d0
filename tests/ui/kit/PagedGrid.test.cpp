/*
 * Checks how a PagedGrid spreads cells over pages and keeps its label and arrows in step with the
 * page on view. Each grid is built from a page size, a number of cells per page and a function
 * that places a slot; it is added to the screen and then given its cells. The tests turn pages by
 * showPage or by taps on attached arrows, and let the movement settle before they read the result.
 */
#include "ui/kit/PagedGrid.h"

#include "../PopupFixture.h"
#include "data/AppConst.h"
#include "engine/scene/Label.h"
#include "engine/ui/PageView.h"
#include "ui/kit/ButtonFactory.h"

namespace popup_test {
namespace {

using kt_game_skyrift::AppConst;
using kt_game_skyrift::PagedGrid;

const e2d::Size PAGE(300, 200);

// Slots 0, 1 and 2 stand at x = 20, 120 and 220, all at y = 50. Distinct positions let a test tell
// from a cell's place which slot it was given.
e2d::Vec2 slotAt(int slot) {
    return e2d::Vec2(20.0f + 100.0f * static_cast<float>(slot), 50);
}

std::vector<e2d::ui::Widget*> makeCells(int count) {
    std::vector<e2d::ui::Widget*> cells;
    for (int i = 0; i < count; ++i) {
        cells.push_back(e2d::ui::Widget::create());
    }
    return cells;
}

// Per page from the first: the label, and whether each arrow shows.
struct PageState {
    // The page number counts from one in this text, while showPage counts from zero: "2/3" belongs
    // to showPage(1).
    std::string label;
    bool previous;
    bool next;
};

struct GridCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the list.
    const char* name;
    int cells;
    int perPage;
    std::vector<PageState> pages;
};

class PagedGridTest : public PopupFixture {
protected:
    PagedGrid* makeGrid(int cells, int perPage) {
        PagedGrid* grid = PagedGrid::create(PAGE, perPage, slotAt);
        screen->addChild(grid);
        grid->setCells(makeCells(cells));
        return grid;
    }

    // Turning a page takes time; label, arrows and current page are read only after these steps.
    void settle() { app->advance(30); }
};

// PagedGridTest is already a gtest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class PagedGridCases : public PagedGridTest, public testing::WithParamInterface<GridCase> {};

TEST_P(PagedGridCases, LabelAndArrowsOnEveryPage) {
    const GridCase& c = GetParam();
    PagedGrid* grid = makeGrid(c.cells, c.perPage);
    // Fatal on a mismatch, because the loop below would otherwise ask for pages the grid does not
    // have.
    ASSERT_EQ(grid->getPageCount(), static_cast<int>(c.pages.empty() ? 0 : c.pages.size()));
    if (c.pages.empty()) {
        EXPECT_EQ(grid->pageLabelText(), "");
        EXPECT_FALSE(grid->previousArrowShown());
        EXPECT_FALSE(grid->nextArrowShown());
        return;
    }
    for (size_t page = 0; page < c.pages.size(); ++page) {
        grid->showPage(static_cast<int>(page));
        settle();
        EXPECT_EQ(grid->pageLabelText(), c.pages[page].label) << "page " << page;
        EXPECT_EQ(grid->previousArrowShown(), c.pages[page].previous) << "page " << page;
        EXPECT_EQ(grid->nextArrowShown(), c.pages[page].next) << "page " << page;
    }
}

// The page count rounds up: 7 cells at 3 a page make 3 + 3 + 1, so three pages. 8 cells at 4 a
// page make exactly two, with no empty third page. A single page shows "1/1" without arrows, and
// no cells at all give no page and an empty label.
INSTANTIATE_TEST_SUITE_P(
    Grids, PagedGridCases,
    testing::Values(GridCase{"SevenCraftsThreeAPage",
                             7,
                             3,
                             {{"1/3", false, true}, {"2/3", true, true}, {"3/3", true, false}}},
                    GridCase{"OneBulletType", 1, 3, {{"1/1", false, false}}},
                    GridCase{"FiveOwnedFourAPage", 5, 4, {{"1/2", false, true}, {"2/2", true, false}}},
                    GridCase{"ExactlyFullPages", 8, 4, {{"1/2", false, true}, {"2/2", true, false}}},
                    GridCase{"NothingOwned", 0, 4, {}}),
    [](const testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

TEST_F(PagedGridTest, CellsTakeTheirSlotsPageByPage) {
    PagedGrid* grid = PagedGrid::create(PAGE, 3, slotAt);
    screen->addChild(grid);
    const std::vector<e2d::ui::Widget*> cells = makeCells(5);
    grid->setCells(cells);
    e2d::ui::PageView* view = grid->getPageView();
    ASSERT_EQ(view->getPageCount(), 2);
    // Cell i belongs to page i / 3 and slot i % 3. Cell 4, for example, lies on page 1 in slot 1,
    // at x = 120.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cells[static_cast<size_t>(i)]->getParent(), view->getPage(i / 3)) << "cell " << i;
        EXPECT_EQ(cells[static_cast<size_t>(i)]->getPosition(), slotAt(i % 3)) << "cell " << i;
    }
    EXPECT_EQ(view->getPage(1)->getChildrenCount(), 2u) << "the last page holds what is left";

    grid->setCells(makeCells(2));
    EXPECT_EQ(view->getPageCount(), 1) << "new cells replace the old pages";
}

TEST_F(PagedGridTest, NoCellsAPageFallsBackToOne) {
    // Zero cells a page would leave the page count without a meaning, so the grid takes it as one
    // and two cells fill two pages.
    PagedGrid* grid = PagedGrid::create(PAGE, 0, slotAt);
    ASSERT_NE(grid, nullptr);
    screen->addChild(grid);
    grid->setCells(makeCells(2));
    EXPECT_EQ(grid->getPageCount(), 2);
}

TEST_F(PagedGridTest, AttachedArrowsTurnPagesUnlessGuarded) {
    PagedGrid* grid = makeGrid(7, 3);
    grid->setPosition(90, 300);
    auto* label = e2d::Label::createWithSystemFont("", "tahoma", 20);
    auto* previous =
        kt_game_skyrift::ButtonFactory::create(AppConst::BTN_OK_NORMAL, AppConst::BTN_OK_CLICKED, {});
    auto* next =
        kt_game_skyrift::ButtonFactory::create(AppConst::BTN_NO_NORMAL, AppConst::BTN_NO_CLICKED, {});
    previous->setPosition(60, 100);
    next->setPosition(420, 100);
    screen->addChild(label);
    screen->addChild(previous);
    screen->addChild(next);
    int turned = 0;
    // Set before the controls are attached: the count of 1 after the first tap shows that
    // attaching alone does not count as turning a page.
    grid->setPageTurnedCallback([&](PagedGrid*) { ++turned; });
    grid->attachControls(label, previous, next);
    EXPECT_EQ(label->getString(), "1/3");
    EXPECT_FALSE(previous->isVisible());
    EXPECT_TRUE(next->isVisible());

    app->tap(e2d::test::HeadlessApp::centerOf(*next));
    settle();
    EXPECT_EQ(grid->getCurrentPage(), 1);
    EXPECT_EQ(label->getString(), "2/3");
    EXPECT_TRUE(previous->isVisible());
    EXPECT_EQ(turned, 1);

    bool allowed = false;
    // The guard is asked again at each tap and captures the flag by reference, so changing the
    // flag later opens the arrows without a new guard.
    grid->setArrowGuard([&] { return allowed; });
    app->tap(e2d::test::HeadlessApp::centerOf(*next));
    settle();
    EXPECT_EQ(grid->getCurrentPage(), 1) << "the guard holds the page";
    allowed = true;
    app->tap(e2d::test::HeadlessApp::centerOf(*previous));
    settle();
    EXPECT_EQ(label->getString(), "1/3");
    EXPECT_FALSE(previous->isVisible());
}

} // namespace
} // namespace popup_test
