// MovingBody: what every object that moves during play has, whether it is a sprite of its own (the
// craft, its shots, the boss) or one of the enemy bullets that a bullet run draws without a node
// each: a ...
#include "game/MovingBody.h"

#include "ui/kit/VisibleRect.h"

namespace kt_game_skyrift {

MovingBody::Field MovingBody::Field::current() {
    SpatialManager* grid = SpatialManager::getInstance();
    const e2d::Rect area = VisibleRect::getVisibleRect();
    Field field;
    field.grid = grid;
    field.geometry = grid->getGeometry();
    field.cols = grid->getCols();
    field.columns = &grid->getColumnAxis();
    field.rows = &grid->getRowAxis();
    field.left = area.getMinX();
    field.right = area.getMaxX();
    field.bottom = area.getMinY();
    field.top = area.getMaxY();
    return field;
}

// A cell outside the axes' kept coordinates has no box: every move there
// looks it up again.
void MovingBody::refileAfresh(const Field& field) {
    const int column = field.columns->cellOf(position.x);
    const int row = field.rows->cellOf(position.y);
    cellId = std::max(column, 0) + field.cols * std::max(row, 0);
    const bool boxed = field.columns->spanOf(column, cellLeft_, cellRight_) &&
                       field.rows->spanOf(row, cellBottom_, cellTop_);
    cellGeometry_ = boxed ? field.geometry : 0;
    if (cellId != prevCellId) field.grid->updateObject(this, prevCellId, cellId);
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
