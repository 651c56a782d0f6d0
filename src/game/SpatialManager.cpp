// SpatialManager: a uniform grid over the screen in which every moving object is filed by its
// position, so the controller tests only the objects of the craft's cell against the craft.
#include "game/SpatialManager.h"

#include <cassert>
#include <cmath>

#include "engine/base/Log.h"
#include "game/ListHoles.h"
#include "game/MovingBody.h"

namespace kt_game_skyrift {

SpatialManager* SpatialManager::getInstance() {
    static SpatialManager instance;
    return &instance;
}

void SpatialManager::init(const e2d::Size& size, int newCellSize) {
    // Refused before the divisions below, so a bad size leaves the earlier geometry whole.
    if (newCellSize <= 0) {
        e2d::logTagged("game", "SpatialManager::init: cell size %d is not usable; the grid stays as it is",
                       newCellSize);
        return;
    }
    const float cell = static_cast<float>(newCellSize);
    // Rounding up keeps the strip at the far edge in the grid: a width of 480 with cells of 50
    // gives 10 columns, the last one partly beyond the screen.
    cols = static_cast<int32_t>(std::ceil(size.width / cell));
    rows = static_cast<int32_t>(std::ceil(size.height / cell));
    cellSize = newCellSize;
    columnAxis.init(cell, cols);
    rowAxis.init(cell, rows);
    ++geometry;
    e2d::log("=============== SpatialManager::rows= %d, cols=%d", rows, cols);
    addEmptyCells();
}

// A cell that already has a list keeps it.
void SpatialManager::addEmptyCells() {
    if (cells.size() < static_cast<size_t>(cols * rows)) cells.resize(static_cast<size_t>(cols * rows));
}

void SpatialManager::reset() {
    cells.clear();
    ++generation;
    addEmptyCells();
}

// A slot written before the last reset() counts as no filing. Its cell and index refer to lists
// that are gone and must not be followed.
int SpatialManager::filingsOf(const MovingBody* object) const {
    const MovingBody::GridSlot& slot = object->gridSlot_;
    return slot.generation == generation ? slot.filings : 0;
}

// Staying in the same cell keeps the object's place in the filing order. An invalid old cell, such
// as -1, only files, and an invalid new one only removes. The old cell must be where the object is
// filed: if it names another, the single filing stays and a second is added.
void SpatialManager::updateObject(MovingBody* object, int oldCell, int newCell) {
    if (oldCell == newCell) return;
    if (isValidCell(oldCell)) unfile(object, oldCell);
    if (isValidCell(newCell)) file(object, newCell);
}

void SpatialManager::removeObject(MovingBody* object) {
    const int filings = filingsOf(object);
    if (filings == 0) return;
    if (filings == 1) {
        unfile(object, object->gridSlot_.cell);
        return;
    }
    unfileEverywhere(object);
}

void SpatialManager::file(MovingBody* object, int cell) {
    Cell& list = cells[static_cast<size_t>(cell)];
    MovingBody::GridSlot& slot = object->gridSlot_;
    // Only the first filing sets the slot. The index is the list's length before the push, holes
    // included; the count starts at 0 and is raised just below.
    if (filingsOf(object) == 0) slot = {cell, static_cast<int>(list.entries.size()), 0, generation};
    ++slot.filings;
    object->filedAt_ = nextFiling();
    list.entries.push_back(object);
}

void SpatialManager::unfile(MovingBody* object, int cell) {
    const int filings = filingsOf(object);
    if (filings == 0) return;
    MovingBody::GridSlot& slot = object->gridSlot_;
    Cell& list = cells[static_cast<size_t>(cell)];
    if (filings == 1) {
        if (slot.cell != cell) return;
        assert(list.entries[static_cast<size_t>(slot.index)] == object && "grid slot out of step");
        // Nulling the entry instead of erasing it keeps the indexes held by the other objects
        // valid.
        list.entries[static_cast<size_t>(slot.index)] = nullptr;
        ++list.holes;
        slot.filings = 0;
        closeUpIfSparse(cell);
        return;
    }
    // Filed more than once: every filing in this cell goes.
    for (MovingBody*& entry : list.entries) {
        if (entry != object) continue;
        entry = nullptr;
        ++list.holes;
        --slot.filings;
    }
    // The slot's own entry has just been removed, so it must point at a remaining filing. Filed
    // twice in cell 5 and once in cell 8, the object ends with one filing and its slot in 8.
    if (slot.cell == cell) relocateSlot(object);
    closeUpIfSparse(cell);
}

void SpatialManager::unfileEverywhere(MovingBody* object) {
    for (int cell = 0; cell < getCellCount(); ++cell) {
        // The count falls as cells are cleared, so the walk ends at the last filing.
        if (filingsOf(object) == 0) return;
        unfile(object, cell);
    }
}

void SpatialManager::relocateSlot(MovingBody* object) {
    MovingBody::GridSlot& slot = object->gridSlot_;
    if (slot.filings == 0) return;
    for (size_t cell = 0; cell < cells.size(); ++cell) {
        const std::vector<MovingBody*>& entries = cells[cell].entries;
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i] != object) continue;
            slot.cell = static_cast<int>(cell);
            slot.index = static_cast<int>(i);
            return;
        }
    }
    slot.filings = 0;
}

// Tells each object whose filing moved where it is now.
void SpatialManager::closeUpIfSparse(int cell) {
    Cell& list = cells[static_cast<size_t>(cell)];
    if (!list_holes::worthClosingUp(list.holes, list.entries.size())) return;
    list_holes::closeUp(list.entries, [cell](MovingBody* object, size_t from, size_t to) {
        // Only the entry the slot points at moves it; another filing of the same object leaves it
        // alone. Closing up [null, A, null, null, B] takes A from 1 to 0 and B from 4 to 1.
        MovingBody::GridSlot& slot = object->gridSlot_;
        if (slot.cell == cell && slot.index == static_cast<int>(from)) slot.index = static_cast<int>(to);
    });
    list.holes = 0;
}

std::vector<MovingBody*> SpatialManager::getObjectsInCell(int cell) {
    std::vector<MovingBody*> copy;
    getObjectsInCell(cell, copy);
    return copy;
}

// The buffer is emptied even for an invalid cell, so no earlier result lingers. Holes are skipped,
// and since the caller walks a copy, it may refile or remove objects meanwhile.
void SpatialManager::getObjectsInCell(int cell, std::vector<MovingBody*>& out) {
    out.clear();
    if (!isValidCell(cell)) return;
    for (MovingBody* object : cells[static_cast<size_t>(cell)].entries) {
        if (object) out.push_back(object);
    }
}

} // namespace kt_game_skyrift
