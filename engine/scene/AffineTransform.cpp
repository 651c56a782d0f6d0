// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
#include "engine/scene/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace e2d {

AffineTransform AffineTransform::forNode(const Vec2& position, float degrees, float scaleX, float scaleY,
                                         const Vec2& anchor) {
    const float radians = degreesToRadians(degrees);
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    AffineTransform t;
    // Scale multiplies before the turn, so a and b are the image of the node's x axis, c and d
    // that of its y axis. At 90 degrees and scale 1, (1,0) goes to (0,-1).
    t.a = cosine * scaleX;
    t.b = -sine * scaleX;
    t.c = sine * scaleY;
    t.d = cosine * scaleY;
    // Solved so that the anchor lands exactly on position: with anchor (10,0), position (100,50)
    // and that same turn, ty is 50 + 10 = 60.
    t.tx = position.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = position.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

Rect AffineTransform::apply(const Rect& r) const {
    const Vec2 corners[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                             apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    // Seeded from a real corner, not zero, so the hull doesn't stretch to the origin. After a turn
    // or a negative scale any corner can be the extreme one.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::inverted() const {
    const float determinant = a * d - b * c;
    // Node::convertToNodeSpace then returns the world point unchanged.
    if (determinant == 0) return identity(); // a zero scale has no inverse; keep points finite
    const float inv = 1.0f / determinant;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Undoes the offset through the inverted linear part: scale 2 with tx 10 gives -5, so x = 10
    // maps back to 0.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

} // namespace e2d
