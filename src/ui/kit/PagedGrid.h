// PagedGrid: cells laid out N to a page over the engine's page view, with a
// page label ("2/3") and two arrows that hide at the ends.
//
// The shop, the inventory, the news and the map page through their items
// the same way: a page holds `cellsPerPage` cells placed by the screen's
// slot rule, the label reads current/count (empty without pages), and the
// arrows follow one rule: fewer than two pages, both hidden; on the first
// page only "next", on the last only "previous", otherwise both. The label
// and the arrows belong to the screen's layout (the shop shares one pair
// between two grids), so the grid drives controls it is given.
//
// Depends on the engine's page view, layout, label and button, and on
// ButtonFactory's ended check and click.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace e2d {
class Label;
namespace ui {
class Button;
class PageView;
class Widget;
} // namespace ui
} // namespace e2d

namespace kt_game_skyrift {

class PagedGrid : public e2d::Node {
public:
    // Position of the slot'th cell (0 .. cellsPerPage - 1) in its page.
    using SlotPlacer = std::function<e2d::Vec2(int slot)>;
    using PageTurned = std::function<void(PagedGrid* grid)>;

    [[nodiscard]] static PagedGrid* create(const e2d::Size& pageSize, int cellsPerPage,
                                           const SlotPlacer& placer);
    bool init(const e2d::Size& pageSize, int cellsPerPage, const SlotPlacer& placer);

    // Replaces every page with pages of these cells, in order, and shows the first.
    void setCells(const std::vector<e2d::ui::Widget*>& cells);
    int getPageCount() const;
    // 0-based.
    int getCurrentPage() const;
    int getCellsPerPage() const { return cellsPerPage; }
    // Slides to the page (clamped to the pages there are).
    void showPage(int index);
    void showNextPage();
    void showPreviousPage();

    // "current/count" from 1, or empty without pages.
    std::string pageLabelText() const;
    bool previousArrowShown() const;
    bool nextArrowShown() const;

    // The label and arrows that follow this grid from now on (any may be null).
    // The arrows turn this grid's pages, after the click sound, unless the
    // guard (when set) says no.
    void attachControls(e2d::Label* label, e2d::ui::Button* previous, e2d::ui::Button* next);
    void setArrowGuard(const std::function<bool()>& allowed) { arrowGuard = allowed; }
    void setPageTurnedCallback(const PageTurned& callback) { pageTurned = callback; }
    // Brings the attached controls up to date with the current page.
    void refreshControls();

    e2d::ui::PageView* getPageView() const { return pageView; }

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    PagedGrid() = default;
    using e2d::Node::init;

private:
    void onPageTurned();
    void wireArrow(e2d::ui::Button* arrow, int step);

    e2d::ui::PageView* pageView = nullptr;
    int cellsPerPage = 1;
    SlotPlacer placer;
    e2d::Label* pageLabel = nullptr;
    e2d::ui::Button* previousArrow = nullptr;
    e2d::ui::Button* nextArrow = nullptr;
    std::function<bool()> arrowGuard;
    PageTurned pageTurned;
};

} // namespace kt_game_skyrift
