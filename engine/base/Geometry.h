// Points, sizes and rectangles in design points (y grows upwards).
#pragma once

#include <cmath>

namespace e2d {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor must not be zero: nothing checks it, and the result would be infinite or NaN
    // coordinates.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, which is enough for comparing distances if the limit is squared too:
    // (3, 4) gives 25 here and 5 from length().
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // A zero vector has no direction and comes back as zero instead of being divided by its zero
    // length. Callers therefore can't rely on the result having length 1.
    Vec2 getNormalized() const {
        float l = length();
        return l > 0 ? Vec2(x / l, y / l) : Vec2();
    }
    // Angle from the +x axis, counter-clockwise, in radians.
    float getAngle() const { return std::atan2(y, x); }
    // Each axis is tested on its own, so the tolerance is a square and not a circle: with epsilon
    // 1, (0, 0) and (1, 1) match although they are about 1.41 apart. A difference of exactly
    // epsilon still matches.
    bool fuzzyEquals(const Vec2& o, float epsilon) const {
        return std::fabs(x - o.x) <= epsilon && std::fabs(y - o.y) <= epsilon;
    }

    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
};

inline constexpr Vec2 Vec2::ZERO{0, 0};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0, 0};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }

    static const Size ZERO;
};

inline constexpr Size Size::ZERO{0, 0};

// The origin is the corner with the smallest x and y, the lower left one as y grows upwards. Width
// and height are expected to be non-negative: nothing normalises them, and with a negative width
// the maximum lies below the minimum, so containsPoint() matches no point.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    // Derived on each call, so origin and size can be changed freely: x 10 with width 30 gives a
    // middle of 25 and a maximum of 40.
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    // Edges count as inside, so a point on the border of a button hits it.
    constexpr bool containsPoint(const Vec2& p) const {
        // As both ends are inclusive, even an empty rectangle contains one point, its origin.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Rectangles that only touch at an edge do not intersect.
    constexpr bool intersectsRect(const Rect& r) const {
        // Two rectangles are apart when one ends at or before the start of the other on some axis;
        // otherwise they overlap. Spans 0-10 and 10-20 are apart because 10 <= 10. An empty
        // rectangle strictly inside another one still counts as intersecting.
        return !(getMaxX() <= r.getMinX() || r.getMaxX() <= getMinX() || getMaxY() <= r.getMinY() ||
                 r.getMaxY() <= getMinY());
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }

    static const Rect ZERO;
};

inline constexpr Rect Rect::ZERO{0, 0, 0, 0};

// The factor is pi / 180, so 180 degrees give about 3.14159. The function below uses the inverse,
// 180 / pi; a round trip may be off by float rounding.
constexpr float degreesToRadians(float degrees) { return degrees * 0.01745329252f; }
constexpr float radiansToDegrees(float radians) { return radians * 57.29577951f; }

} // namespace e2d
