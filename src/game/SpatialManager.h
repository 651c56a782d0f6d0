// SpatialManager: a uniform grid over the screen in which every moving object
// is filed by its position, so the controller tests only the objects of the
// craft's cell against the craft.
//
// Cell index = column + cols * row, column 0 at the left, row 0 at the bottom.
// The lists hold plain pointers: an object must be taken out (removeObject)
// before it is freed. Every operation holds the grid's mutex; queries hand out
// copies so callers walk them without the lock.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "engine/base/Geometry.h"

namespace kt_game_skyrift {

class MovingSprite;

class SpatialManager {
public:
    static SpatialManager* getInstance();

    SpatialManager(const SpatialManager&) = delete;
    SpatialManager& operator=(const SpatialManager&) = delete;

    void init(const e2d::Size& size, int cellSize);
    // Empties every cell and starts again with fresh empty lists.
    void reset();
    // Moves the object from oldCell to newCell; invalid indexes are ignored.
    void updateObject(MovingSprite* object, int oldCell, int newCell);
    void removeObject(MovingSprite* object);
    // A copy of the cell's list in filing order; empty for an invalid index.
    std::vector<MovingSprite*> getObjectsInCell(int cell);
    // The same into a caller's buffer, which keeps its capacity between steps.
    void getObjectsInCell(int cell, std::vector<MovingSprite*>& out);

    int getCols() const { return cols; }
    int getRows() const { return rows; }
    int getCellSize() const { return cellSize; }
    int getCellCount() const { return cols * rows; }

private:
    SpatialManager() = default;
    bool isValidCell(int cell) const { return cell >= 0 && cell < cols * rows; }
    void addEmptyCells();

    int32_t cols = 0;
    int32_t rows = 0;
    int32_t cellSize = 0;
    std::map<int32_t, std::vector<MovingSprite*>> cells;
    std::mutex mutex;
};

} // namespace kt_game_skyrift
