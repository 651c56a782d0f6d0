#include "game/MovingBody.h"

#include "app/VisibleRect.h"

namespace kt_game_skyrift {

MovingBody::Field MovingBody::Field::current() {
    SpatialManager* grid = SpatialManager::getInstance();
    const e2d::Rect area = VisibleRect::getVisibleRect();
    Field field;
    field.grid = grid;
    field.cellSize = static_cast<float>(grid->getCellSize());
    field.cols = grid->getCols();
    field.columns = &grid->getColumnAxis();
    field.rows = &grid->getRowAxis();
    field.left = area.getMinX();
    field.right = area.getMaxX();
    field.bottom = area.getMinY();
    field.top = area.getMaxY();
    return field;
}

void MovingBody::move(float) {
    stepStraight();
}

void MovingBody::updateCellId() {
    refile(Field::current());
}

void MovingBody::checkOutOfWall() {
    if (Field::current().isOutside(position)) isAlive = false;
}

int MovingBody::beDamaged(int) {
    return 0;
}

void MovingBody::destroy() {}

void MovingBody::die() {
    isAlive = false;
}

} // namespace kt_game_skyrift
