// BulletPool: the straight-flying enemy bullets of the field as plain records
// in one array, moved, filed and hit-tested without an object each.
//
// A record holds where the bullet is, the step it takes (its speed times the
// sine and cosine of its heading, worked out once: the heading never changes),
// its heading and speed as fired, the place it was given among everything
// the controller keeps (its serial, so that tools can still see the field in
// the order the objects were added), and when it was last filed in its grid
// cell. Beside the records, in a small array of their own so that the
// collision check reads only them, are each bullet's cell and its picture.
//
// The pool keeps the grid's rules for its bullets without being in the grid:
// a bullet is filed under the cell of its position (the same cell numbers,
// nothing filed past the grid or before the grid is set up), and its filing
// is stamped from the grid's clock whenever its cell changes, so that the
// bullets of a cell and the grid's own objects there can be taken in the
// order they were filed. A bullet that leaves the screen is dead from then
// on and leaves the pool at the next walk; leaving moves the last record into
// its place (the order of the records is free: nothing a bullet does depends
// on another).
//
// Depends on the engine's sprite looks and the moving objects' field.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/ui/Widget.h"
#include "game/MovingBody.h"

class BulletMLNode;

namespace e2d {
class Renderer;
class SpriteLook;
struct AffineTransform;
struct Color4B;
} // namespace e2d

namespace kt_game_skyrift {

class BulletPool {
public:
    using Field = MovingBody::Field;

    struct Record {
        float x = 0;
        float y = 0;
        double stepX = 0;
        double stepY = 0;
        double direction = 0;
        double speed = 0;
        uint32_t serial = 0;
        uint32_t filedAt = 0;
    };
    // A cell for a bullet that is dead (it left the screen or hit the craft).
    static constexpr int32_t DEAD = INT32_MIN;
    // A cell for a bullet filed nowhere.
    static constexpr int32_t NO_CELL = -1;

    BulletPool() = default;
    ~BulletPool();
    BulletPool(const BulletPool&) = delete;
    BulletPool& operator=(const BulletPool&) = delete;

    // Fires a bullet from `position`; false (nothing added) when the picture
    // cannot be found.
    // `origin` is the pattern element that fired it, kept for measuring tools.
    bool add(const e2d::Vec2& position, double direction, double speed, std::string_view texture,
             e2d::ui::TextureResType resType, uint32_t serial, const Field& field,
             const BulletMLNode* origin = nullptr);
    // Drops dead records, then moves the others one step, refiles them and
    // kills those that left the screen.
    void fly(const Field& field);
    // The places of the live bullets filed in `cell`, in no particular order.
    void filedIn(int cell, std::vector<uint32_t>& out) const;
    // The bullet's box meets the square (the craft's dead point).
    bool hits(uint32_t place, const e2d::Rect& square) const;
    void kill(uint32_t place) { cells_[place] = DEAD; }
    void clear();

    size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    const Record& at(size_t place) const { return records_[place]; }
    e2d::Vec2 positionAt(size_t place) const { return e2d::Vec2(records_[place].x, records_[place].y); }
    bool isAliveAt(size_t place) const { return cells_[place] != DEAD; }
    // The cell the bullet is filed under (NO_CELL for none), or DEAD.
    int cellAt(size_t place) const { return cells_[place]; }
    e2d::Rect boxAt(size_t place) const;
    const e2d::SpriteLook& lookAt(size_t place) const { return *looks_[lookOf_[place]]; }
    // The <fire> element that fired the bullet (null for none); the rules never read it.
    const BulletMLNode* originAt(size_t place) const { return origins_[place]; }

    // Every bullet as a sprite of its picture at its place would be drawn,
    // dead ones too until they leave.
    void draw(e2d::Renderer& renderer, const e2d::AffineTransform& transform, const e2d::Color4B& color) const;

private:
    // The cell of a point, or NO_CELL past the grid (nothing is filed there).
    static int32_t cellOf(float x, float y, const Field& field, int cellCount);
    uint16_t lookIndex(e2d::SpriteLook* look);
    void grow();
    void dropAt(size_t place);

    // Empty unless the axes keep the cell's column and row.
    struct CellBox {
        float left = 1;
        float right = 0;
        float bottom = 1;
        float top = 0;
    };
    void boxCells(const Field& field, int cellCount);

    std::vector<CellBox> cellBoxes_;
    unsigned boxedGeometry_ = 0;
    // Side by side: a bullet's record, cell and picture are at the same place.
    std::vector<Record> records_;
    std::vector<int32_t> cells_;
    std::vector<uint16_t> lookOf_;
    // Apart from the records, which the step walks: only tools read it.
    std::vector<const BulletMLNode*> origins_;
    // Retained; a record names its picture by place here.
    std::vector<e2d::SpriteLook*> looks_;
};

} // namespace kt_game_skyrift
