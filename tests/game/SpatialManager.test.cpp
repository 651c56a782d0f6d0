// The collision grid: cells of positions, refiling on moves, removal, reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/GameFixture.h"

namespace kt_game_skyrift::testing {
namespace {

// Checks the collision grid through probes, which are filed in a cell when made and refiled when
// their position changes. Cells are 100 units wide and numbered row by row from 0, so (150, 150)
// is column 1 of row 1, cell 1 * 5 + 1 = 6. Most checks rest on filings, which counts an object
// over the whole grid and so also finds a stale or double entry that a look at one cell would
// miss.
class Grid : public GameFixture {
protected:
    static size_t filings(MovingSprite* object) {
        size_t n = 0;
        for (int cell = 0; cell < grid().getCellCount(); ++cell) {
            const auto list = grid().getObjectsInCell(cell);
            n += static_cast<size_t>(std::count(list.begin(), list.end(), object));
        }
        return n;
    }
};

TEST_F(Grid, DesignScreenHasFiveColumnsAndEightRows) {
    // The design screen is 480 by 800: 4.8 columns round up to 5, and 8 rows fit exactly.
    EXPECT_EQ(grid().getCols(), 5);
    EXPECT_EQ(grid().getRows(), 8);
    EXPECT_EQ(grid().getCellSize(), 100);
}

// The cell is the computed id, even where it lies outside the grid.
struct CellCase {
    float x;
    float y;
    int cell;
};

class GridCells : public Grid, public ::testing::WithParamInterface<CellCase> {};

TEST_P(GridCells, PositionMapsToCell) {
    Probe* probe = Probe::make(OBJECT_SIMPLE_BULLET, e2d::Vec2(GetParam().x, GetParam().y));
    // An id past the last cell is kept as it is: (240, 820) is column 2 of row 8, so 8 * 5 + 2 =
    // 42. (520, 50) gives column 5 of row 0, which is id 5, the first cell of row 1.
    EXPECT_EQ(probe->cellId, GetParam().cell);
    const bool valid = GetParam().cell >= 0 && GetParam().cell < grid().getCellCount();
    EXPECT_EQ(filings(probe), valid ? 1u : 0u);
    // Also runs for probes that were never filed, such as the one with id 42, so removal has to
    // accept them.
    grid().removeObject(probe);
}

// Column c covers c*100 < x <= (c+1)*100; negative coordinates clamp into the
// first column or row; x past the last column spills into the next row.
INSTANTIATE_TEST_SUITE_P(Positions, GridCells,
                         ::testing::Values(CellCase{100, 100, 0}, CellCase{100.5f, 100, 1},
                                           CellCase{-20, 350, 15}, CellCase{0, 0, 0}, CellCase{480, 800, 39},
                                           CellCase{250, -5, 2}, CellCase{520, 50, 5}, CellCase{240, 820, 42},
                                           CellCase{200, 200, 6}, CellCase{200.01f, 200, 7},
                                           CellCase{-100, -100, 0}, CellCase{-0.5f, 99.99f, 0},
                                           CellCase{1e9f, 0, 9999999}, CellCase{0, 1e9f, 49999995}));

TEST_F(Grid, MovingWithinACellDoesNotRefile) {
    Probe* a = Probe::make(OBJECT_SIMPLE_BULLET, e2d::Vec2(150, 150));
    Probe* b = Probe::make(OBJECT_SIMPLE_BULLET, e2d::Vec2(160, 160));
    // x = 190 and y = 199 are both above 100 and at most 200, so the cell is still 6.
    a->setPosition(190, 199);
    const auto list = grid().getObjectsInCell(6);
    ASSERT_EQ(list.size(), 2u);
    // Still in filing order: a was not taken out and appended again.
    EXPECT_EQ(list[0], a);
    EXPECT_EQ(list[1], b);
    EXPECT_EQ(a->prevCellId, 6);
}

TEST_F(Grid, MovingToAnotherCellFilesInExactlyOneList) {
    Probe* a = Probe::make(OBJECT_SIMPLE_BULLET, e2d::Vec2(150, 150));
    a->setPosition(350, 350);
    EXPECT_EQ(a->prevCellId, 6);
    EXPECT_EQ(a->cellId, 18);
    EXPECT_EQ(filings(a), 1u);
    EXPECT_TRUE(grid().getObjectsInCell(6).empty());
}

TEST_F(Grid, InvalidCellsGiveEmptyListsAndAreIgnored) {
    Probe* a = Probe::make(OBJECT_SIMPLE_BULLET, e2d::Vec2(150, 150));
    EXPECT_TRUE(grid().getObjectsInCell(-1).empty());
    // 5 * 8 cells have the ids 0 to 39, so 40 is the first one past the end.
    EXPECT_TRUE(grid().getObjectsInCell(40).empty());
    // Takes the object out of cell 6 but has no list to put it in, so it is filed nowhere.
    grid().updateObject(a, 6, 40);
    EXPECT_EQ(filings(a), 0u);
    // An old cell of -1 means there is nothing to take out; the object is only added to cell 7.
    grid().updateObject(a, -1, 7);
    EXPECT_EQ(filings(a), 1u);
    grid().removeObject(a);
}

TEST_F(Grid, ObjectFiledTwiceIsRemovedEntirely) {
    Probe* a = Probe::make(OBJECT_SIMPLE_BULLET, e2d::Vec2(150, 150));
    // With -1 as the old cell, the entry in cell 6 is not taken out, and the probe is now there
    // twice.
    grid().updateObject(a, -1, 6);
    ASSERT_EQ(filings(a), 2u);
    // Both entries leave cell 6 and a single one goes into cell 7.
    grid().updateObject(a, 6, 7);
    EXPECT_EQ(filings(a), 1u);
    grid().updateObject(a, -1, 7);
    grid().removeObject(a);
    EXPECT_EQ(filings(a), 0u);
}

// Enough objects in one cell that removals leave holes and the list is closed
// up more than once; what is left is always in filing order.
TEST_F(Grid, CrowdedCellKeepsFilingOrderThroughRemovals) {
    // x runs from 110 to 189 at y = 150, so all 90 probes start in cell 6. A third is removed, a
    // third moves to cell 18, and the 30 with i % 3 == 2 stay, in the order they were made.
    std::vector<Probe*> probes;
    for (int i = 0; i < 90; ++i)
        probes.push_back(Probe::make(OBJECT_SIMPLE_BULLET, e2d::Vec2(110 + i % 80, 150)));
    std::vector<MovingBody*> expected;
    for (int i = 0; i < 90; ++i) {
        if (i % 3 == 0) {
            grid().removeObject(probes[i]);
        } else if (i % 3 == 1) {
            probes[i]->setPosition(350, 350); // into cell 18
        } else {
            expected.push_back(probes[i]);
        }
    }
    EXPECT_EQ(grid().getObjectsInCell(6), expected);
    EXPECT_EQ(grid().getObjectsInCell(18).size(), 30u);
    // Objects filed after the close-ups are removed from their new places too.
    probes[2]->setPosition(150, 350);
    // Probes 2 and 5 are the first two that stayed. One has just moved to cell 16 and the other is
    // removed here, so the expected list loses its first two entries.
    grid().removeObject(probes[5]);
    expected.erase(expected.begin(), expected.begin() + 2);
    EXPECT_EQ(grid().getObjectsInCell(6), expected);
    EXPECT_EQ(filings(probes[2]), 1u);
    EXPECT_EQ(filings(probes[5]), 0u);
    // Includes the probes already removed above; removing one again must do no harm.
    for (Probe* probe : probes)
        grid().removeObject(probe);
    for (int cell = 0; cell < grid().getCellCount(); ++cell)
        EXPECT_TRUE(grid().getObjectsInCell(cell).empty()) << cell;
}

TEST_F(Grid, ObjectFiledBeforeAResetIsFiledAfreshAfterIt) {
    Probe* a = Probe::make(OBJECT_SIMPLE_BULLET, e2d::Vec2(150, 150));
    grid().reset();
    grid().removeObject(a); // no longer filed: nothing to do
    // The probe still carries cell 6 from before the reset, though that list no longer holds it;
    // the move must cope with that and file it once.
    a->setPosition(350, 350);
    EXPECT_EQ(filings(a), 1u);
    EXPECT_EQ(grid().getObjectsInCell(18), std::vector<MovingBody*>{a});
    grid().removeObject(a);
    EXPECT_EQ(filings(a), 0u);
}

TEST_F(Grid, ControllerRemovalTakesObjectOutOfTheGrid) {
    Probe* a = Probe::make(OBJECT_SIMPLE_BULLET, e2d::Vec2(150, 150));
    manager().addMovingObject(a);
    manager().removeMovingObject(a);
    // An entry left behind would keep a pointer to an object the controller has let go.
    EXPECT_EQ(filings(a), 0u);
    EXPECT_TRUE(manager().objects.empty());
}

TEST_F(Grid, ResetForgetsEveryObjectButKeepsTheCells) {
    Probe::make(OBJECT_SIMPLE_BULLET, e2d::Vec2(150, 150));
    Probe::make(OBJECT_SIMPLE_BULLET, e2d::Vec2(450, 750));
    grid().reset();
    for (int cell = 0; cell < grid().getCellCount(); ++cell)
        EXPECT_TRUE(grid().getObjectsInCell(cell).empty());
    // Filing again after the reset shows that the cell lists still exist and were only emptied.
    Probe* c = Probe::make(OBJECT_SIMPLE_BULLET, e2d::Vec2(50, 50));
    EXPECT_EQ(filings(c), 1u);
    grid().removeObject(c);
}

} // namespace
} // namespace kt_game_skyrift::testing
