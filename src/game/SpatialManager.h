// SpatialManager: a uniform grid over the screen in which every moving object
// is filed by its position, so the controller tests only the objects of the
// craft's cell against the craft.
//
// Cell index = column + cols * row, column 0 at the left, row 0 at the bottom.
// The lists hold plain pointers: an object must be taken out (removeObject)
// before it is freed. Queries hand out copies in filing order.
//
// Filing and removal cost the same however full a cell is: each object keeps
// where it is filed (its grid slot), a removal leaves a hole in the cell's list
// instead of closing it at once, and a list is closed up in one pass once its
// holes outnumber its objects (ListHoles). Only an object filed more than once
// (which the game never does) is looked for by walking the lists.
//
// The grid belongs to the main thread, like everything else the game step
// touches, and takes no lock: a lock on every move was a large part of a
// crowded step.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/GridAxis.h"

namespace kt_game_skyrift {

class MovingBody;

class SpatialManager {
public:
    static SpatialManager* getInstance();

    SpatialManager(const SpatialManager&) = delete;
    SpatialManager& operator=(const SpatialManager&) = delete;

    void init(const e2d::Size& size, int cellSize);
    // Empties every cell and starts again with fresh empty lists.
    void reset();
    // Moves the object from oldCell to newCell; invalid indexes are ignored.
    void updateObject(MovingBody* object, int oldCell, int newCell);
    void removeObject(MovingBody* object);
    // A copy of the cell's list in filing order; empty for an invalid index.
    std::vector<MovingBody*> getObjectsInCell(int cell);
    // The same into a caller's buffer, which keeps its capacity between steps.
    void getObjectsInCell(int cell, std::vector<MovingBody*>& out);

    int getCols() const { return cols; }
    int getRows() const { return rows; }
    int getCellSize() const { return cellSize; }
    int getCellCount() const { return cols * rows; }
    // The column and the row of a coordinate, as the cell size divides it.
    const GridAxis& getColumnAxis() const { return columnAxis; }
    const GridAxis& getRowAxis() const { return rowAxis; }
    // Numbers the grid's geometries (cell size and extent): it changes with
    // every init, so that what an object remembers of its cell's box is known
    // to be of the geometry in place. 0 before the first init.
    unsigned getGeometry() const { return geometry; }
    // Stamps a filing: every filing, here or of a pooled bullet, takes a
    // later stamp than the ones before, so that filings kept elsewhere can be
    // put in the order a cell's list would have them.
    uint32_t nextFiling() { return ++filingClock; }

private:
    // One cell's filings in order; removed ones are null until the list is closed up.
    struct Cell {
        std::vector<MovingBody*> entries;
        size_t holes = 0;
    };

    SpatialManager() = default;
    bool isValidCell(int cell) const { return cell >= 0 && cell < cols * rows; }
    void addEmptyCells();
    int filingsOf(const MovingBody* object) const;
    void file(MovingBody* object, int cell);
    void unfile(MovingBody* object, int cell);
    void unfileEverywhere(MovingBody* object);
    // Points the object's slot at one of its filings, or at none.
    void relocateSlot(MovingBody* object);
    void closeUpIfSparse(int cell);

    int32_t cols = 0;
    int32_t rows = 0;
    int32_t cellSize = 0;
    GridAxis columnAxis;
    GridAxis rowAxis;
    std::vector<Cell> cells;
    // Bumped by reset(), which so forgets every object's slot without touching
    // objects that may be gone by then.
    unsigned generation = 1;
    unsigned geometry = 0;
    uint32_t filingClock = 0;
};

} // namespace kt_game_skyrift
