#include "game/SpatialManager.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace kt_game_skyrift {

namespace {

void eraseAll(std::vector<MovingSprite*>& list, MovingSprite* object) {
    list.erase(std::remove(list.begin(), list.end(), object), list.end());
}

} // namespace

SpatialManager* SpatialManager::getInstance() {
    static SpatialManager instance;
    return &instance;
}

void SpatialManager::init(const e2d::Size& size, int newCellSize) {
    std::scoped_lock lock(mutex);
    if (newCellSize <= 0) {
        e2d::logTagged("game", "SpatialManager::init: cell size %d is not usable; the grid stays as it is",
                       newCellSize);
        return;
    }
    const float cell = static_cast<float>(newCellSize);
    cols = static_cast<int32_t>(std::ceil(size.width / cell));
    rows = static_cast<int32_t>(std::ceil(size.height / cell));
    cellSize = newCellSize;
    e2d::log("=============== SpatialManager::rows= %d, cols=%d", rows, cols);
    addEmptyCells();
}

void SpatialManager::addEmptyCells() {
    for (int32_t cell = 0; cell < cols * rows; ++cell)
        cells.try_emplace(cell);
}

void SpatialManager::reset() {
    std::scoped_lock lock(mutex);
    for (auto& entry : cells)
        entry.second.clear();
    cells.clear();
    addEmptyCells();
}

void SpatialManager::updateObject(MovingSprite* object, int oldCell, int newCell) {
    if (oldCell == newCell) return;
    std::scoped_lock lock(mutex);
    if (isValidCell(oldCell)) eraseAll(cells[oldCell], object);
    if (isValidCell(newCell)) cells[newCell].push_back(object);
}

void SpatialManager::removeObject(MovingSprite* object) {
    std::scoped_lock lock(mutex);
    for (auto& entry : cells)
        eraseAll(entry.second, object);
}

std::vector<MovingSprite*> SpatialManager::getObjectsInCell(int cell) {
    std::vector<MovingSprite*> copy;
    getObjectsInCell(cell, copy);
    return copy;
}

void SpatialManager::getObjectsInCell(int cell, std::vector<MovingSprite*>& out) {
    std::scoped_lock lock(mutex);
    out.clear();
    if (!isValidCell(cell)) return;
    const auto found = cells.find(cell);
    if (found != cells.end()) out.assign(found->second.begin(), found->second.end());
}

} // namespace kt_game_skyrift
