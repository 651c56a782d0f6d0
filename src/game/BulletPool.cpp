// BulletPool: the straight-flying enemy bullets as plain records.
#include "game/BulletPool.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SpriteLook.h"
#include "game/EnemyBullet.h"

namespace kt_game_skyrift {

BulletPool::~BulletPool() {
    clear();
}

// Inlined into the walk, where it is most of the work a bullet takes.
[[gnu::always_inline]] inline int32_t BulletPool::cellOf(float x, float y, const Field& field, int cellCount) {
    const int column = field.columns->cellOf(x);
    const int row = field.rows->cellOf(y);
    const int cell = std::max(column, 0) + field.cols * std::max(row, 0);
    return cell < cellCount ? cell : NO_CELL;
}

uint16_t BulletPool::lookIndex(e2d::SpriteLook* look) {
    for (size_t i = looks_.size(); i-- > 0;) {
        if (looks_[i] == look) return static_cast<uint16_t>(i);
    }
    look->retain();
    looks_.push_back(look);
    return static_cast<uint16_t>(looks_.size() - 1);
}

// By an eighth at a time, not twice over: at ten thousand bullets the room
// kept for more would otherwise be as much as the bullets themselves.
void BulletPool::grow() {
    const size_t room = records_.size() + records_.size() / 8 + 64;
    records_.reserve(room);
    cells_.reserve(room);
    lookOf_.reserve(room);
    origins_.reserve(room);
}

bool BulletPool::add(const e2d::Vec2& position, double direction, double speed, std::string_view texture,
                     e2d::ui::TextureResType resType, uint32_t serial, const Field& field,
                     const BulletMLNode* origin) {
    e2d::SpriteLook* look = EnemyBullet::sharedLook(texture, resType);
    // Pictures are few; a pool that had to name more stops firing rather than misname one.
    if (look == nullptr || looks_.size() > UINT16_MAX) return false;
    if (records_.size() == records_.capacity()) grow();
    Record record;
    record.x = position.x;
    record.y = position.y;
    record.stepX = speed * std::sin(direction);
    record.stepY = speed * std::cos(direction);
    record.direction = direction;
    record.speed = speed;
    record.serial = serial;
    int32_t cell = NO_CELL;
    if (field.geometry != 0) {
        cell = cellOf(record.x, record.y, field, field.grid->getCellCount());
        record.filedAt = field.grid->nextFiling();
    }
    records_.push_back(record);
    cells_.push_back(cell);
    lookOf_.push_back(lookIndex(look));
    origins_.push_back(origin);
    return true;
}

void BulletPool::dropAt(size_t place) {
    const size_t last = records_.size() - 1;
    if (place != last) {
        records_[place] = records_[last];
        cells_[place] = cells_[last];
        lookOf_[place] = lookOf_[last];
        origins_[place] = origins_[last];
    }
    records_.pop_back();
    cells_.pop_back();
    lookOf_.pop_back();
    origins_.pop_back();
}

// The step of a straight-flying bullet: the sum in double precision, stored
// as float; a new cell is a new filing.
// The box of each cell's own column and row, where the axes keep them; a
// point inside the box of its bullet's cell is still in that cell, which is
// what almost every step finds. Anything else (a cell reached by clamping, a
// cell without a box) is looked up.
void BulletPool::boxCells(const Field& field, int cellCount) {
    cellBoxes_.assign(static_cast<size_t>(cellCount), CellBox{});
    for (int cell = 0; cell < cellCount; ++cell) {
        CellBox& box = cellBoxes_[static_cast<size_t>(cell)];
        if (!field.columns->spanOf(cell % field.cols, box.left, box.right) ||
            !field.rows->spanOf(cell / field.cols, box.bottom, box.top))
            box = CellBox{};
    }
    boxedGeometry_ = field.geometry;
}

void BulletPool::fly(const Field& field) {
    const int cellCount = field.geometry != 0 ? field.grid->getCellCount() : 0;
    if (field.geometry != 0 && (boxedGeometry_ != field.geometry || cellBoxes_.size() != static_cast<size_t>(cellCount)))
        boxCells(field, cellCount);
    const CellBox* boxes = cellBoxes_.data();
    for (size_t i = 0; i < records_.size();) {
        if (cells_[i] == DEAD) {
            // The last record takes this place and is walked next.
            dropAt(i);
            continue;
        }
        Record& r = records_[i];
        r.x = static_cast<float>(r.x + r.stepX);
        r.y = static_cast<float>(r.y + r.stepY);
        if (field.isOutside(e2d::Vec2(r.x, r.y))) {
            cells_[i] = DEAD;
        } else if (field.geometry != 0) {
            const int32_t was = cells_[i];
            if (was >= 0) {
                const CellBox& box = boxes[was];
                if (r.x >= box.left && r.x < box.right && r.y >= box.bottom && r.y < box.top) {
                    ++i;
                    continue;
                }
            }
            const int32_t cell = cellOf(r.x, r.y, field, cellCount);
            if (cell != cells_[i]) {
                cells_[i] = cell;
                r.filedAt = field.grid->nextFiling();
            }
        }
        ++i;
    }
}

void BulletPool::filedIn(int cell, std::vector<uint32_t>& out) const {
    if (cell < 0) return;
    const int32_t* cells = cells_.data();
    const size_t n = cells_.size();
    for (size_t i = 0; i < n; ++i) {
        if (cells[i] == cell) out.push_back(static_cast<uint32_t>(i));
    }
}

e2d::Rect BulletPool::boxAt(size_t place) const {
    return lookAt(place).boundingBoxAt(positionAt(place), 0);
}

bool BulletPool::hits(uint32_t place, const e2d::Rect& square) const {
    const Record& r = records_[place];
    // Most bullets of the craft's cell are too far to touch it.
    const float reach = lookAt(place).getReach() + square.size.width;
    if (std::fabs(r.x - square.getMidX()) > reach || std::fabs(r.y - square.getMidY()) > reach) return false;
    return boxAt(place).intersectsRect(square);
}

void BulletPool::clear() {
    records_.clear();
    cells_.clear();
    lookOf_.clear();
    origins_.clear();
    records_.shrink_to_fit();
    cells_.shrink_to_fit();
    lookOf_.shrink_to_fit();
    origins_.shrink_to_fit();
    for (e2d::SpriteLook* look : looks_)
        look->release();
    looks_.clear();
}

void BulletPool::draw(e2d::Renderer& renderer, const e2d::AffineTransform& transform,
                      const e2d::Color4B& color) const {
    for (size_t i = 0; i < records_.size(); ++i) {
        const e2d::SpriteLook& look = lookAt(i);
        look.draw(renderer, transform * look.transformAt(positionAt(i), 0), color);
    }
}

} // namespace kt_game_skyrift
