// DrawNode: shapes turned into coloured triangles when they are added, so a
// frame only transforms and submits them.
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace e2d {
namespace {

// Turns each shape into vertices and triangle indices at the moment it is added, all in one shared
// pair of lists. Rectangles and polygon borders are built from the line, polygon and dot methods,
// which end in the same two append helpers. Drawing transforms a copy of the vertices and submits
// everything in one call, so later shapes lie over earlier ones. Shapes accumulate until they are
// cleared.
constexpr float PI = 3.14159265358979f;

int segmentsFor(float radius) {
    // Roughly one segment per unit of radius, within limits: radius 5 gives 12, 30.9 gives 30 and
    // 100 gives 64.
    return std::clamp(static_cast<int>(radius), 12, 64);
}

Color4B toBytes(const Color4F& c) {
    // Clamping comes first because a value outside 0 to 1 would not fit a byte. Rounding is to
    // nearest, so 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return Color4B(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

} // namespace

DrawNode* DrawNode::create() {
    auto* node = new DrawNode();
    node->autorelease();
    return node;
}

int DrawNode::addVertex(const Vec2& position, const Color4F& color) {
    // The texture coordinate stays at its default since these triangles are drawn without a
    // texture.
    vertices_.push_back({position, toBytes(color), Vec2()});
    // The returned index is a position in the shared list, so it holds until the list is cleared.
    return static_cast<int>(vertices_.size()) - 1;
}

void DrawNode::addTriangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color, float width) {
    Vec2 along = (to - from).getNormalized();
    // A line without length has no direction to build its sides from, so it adds nothing.
    if (along == Vec2::ZERO || width <= 0) return;
    // The direction turned by 90 degrees and scaled to half the width. From (0, 0) to (10, 0) with
    // width 2 it is (0, 1), giving corners at y -1 and 1.
    Vec2 side = Vec2(-along.y, along.x) * (width / 2);
    int a = addVertex(from - side, color);
    int b = addVertex(from + side, color);
    int c = addVertex(to - side, color);
    int d = addVertex(to + side, color);
    addTriangle(a, b, c);
    addTriangle(c, b, d);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    // When both ends are equal the line adds nothing, but the two dots still show a disc.
    drawLine(from, to, color, radius * 2);
    drawDot(from, radius, color);
    drawDot(to, radius, color);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color, float width) {
    // Sorting the coordinates lets the caller pass opposite corners in any order.
    float x0 = std::min(origin.x, destination.x), x1 = std::max(origin.x, destination.x);
    float y0 = std::min(origin.y, destination.y), y1 = std::max(origin.y, destination.y);
    float half = width / 2;
    // Horizontal edges run over the corners so the corners are filled once.
    drawLine(Vec2(x0 - half, y0), Vec2(x1 + half, y0), color, width);
    drawLine(Vec2(x0 - half, y1), Vec2(x1 + half, y1), color, width);
    // The sides stop half a width short of the edges. For (0, 0) to (10, 6) with width 2, the
    // bottom edge spans x -1 to 11 and the left side y 1 to 5.
    drawLine(Vec2(x0, y0 + half), Vec2(x0, y1 - half), color, width);
    drawLine(Vec2(x1, y0 + half), Vec2(x1, y1 - half), color, width);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    // The corners go round the outline in order; a crossed order would make the fan overlap itself
    // and leave a gap.
    const Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination,
                             Vec2(origin.x, destination.y)};
    drawSolidPoly(corners, 4, color);
}

void DrawNode::drawSolidPoly(const Vec2* points, size_t count, const Color4F& fill) {
    if (!points || count < 3) return;
    int first = addVertex(points[0], fill);
    int previous = addVertex(points[1], fill);
    // A fan in which every triangle shares the first point, which is why the polygon must be
    // convex. Four points give triangles 0 1 2 and 0 2 3.
    for (size_t i = 2; i < count; ++i) {
        int next = addVertex(points[i], fill);
        addTriangle(first, previous, next);
        previous = next;
    }
}

void DrawNode::drawPolygon(const Vec2* points, size_t count, const Color4F& fill, float borderWidth,
                           const Color4F& borderColor) {
    if (!points || count < 3) return;
    // The fill is added before the border so that the border lies on top of it.
    if (fill.a > 0) drawSolidPoly(points, count, fill);
    if (borderWidth <= 0 || borderColor.a <= 0) return;
    for (size_t i = 0; i < count; ++i) {
        // The modulo joins the last point back to the first. Lines have flat ends, so a dot at
        // each corner fills the notch between neighbouring edges.
        drawLine(points[i], points[(i + 1) % count], borderColor, borderWidth);
        drawDot(points[i], borderWidth / 2, borderColor);
    }
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    if (radius <= 0) return;
    int segments = segmentsFor(radius);
    int centre = addVertex(position, color);
    int first = -1, previous = -1;
    for (int i = 0; i < segments; ++i) {
        float angle = 2 * PI * static_cast<float>(i) / static_cast<float>(segments);
        int rim = addVertex(position + Vec2(std::cos(angle), std::sin(angle)) * radius, color);
        if (previous >= 0) addTriangle(centre, previous, rim);
        if (first < 0) first = rim;
        previous = rim;
    }
    // The last slice reuses the first rim vertex, so the disc closes exactly. With 12 segments
    // there are 13 vertices and 12 triangles.
    addTriangle(centre, previous, first);
}

void DrawNode::drawCircle(const Vec2& center, float radius, const Color4F& color, float width) {
    if (radius <= 0 || width <= 0) return;
    int segments = segmentsFor(radius);
    // The width is centred on the radius: 20 with width 4 gives a ring from 18 to 22. An inner
    // radius below zero is held at the centre, which fills the disc.
    float inner = std::max(0.f, radius - width / 2), outer = radius + width / 2;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * PI * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = 2 * PI * static_cast<float>(i + 1) / static_cast<float>(segments);
        Vec2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
        int a = addVertex(center + d0 * inner, color);
        int b = addVertex(center + d0 * outer, color);
        int c = addVertex(center + d1 * inner, color);
        int d = addVertex(center + d1 * outer, color);
        addTriangle(a, b, c);
        addTriangle(c, b, d);
    }
}

void DrawNode::clear() {
    // Both lists go together, because the indices mean nothing without their vertices.
    vertices_.clear();
    indices_.clear();
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& transform) {
    if (indices_.empty()) return;
    const unsigned opacity = getDisplayedOpacity();
    // The recorded vertices stay in node space with their own alpha, so repeated frames never
    // build up transforms or fading. The copy keeps the same order, which keeps the indices valid.
    scratch_.resize(vertices_.size());
    for (size_t i = 0; i < vertices_.size(); ++i) {
        scratch_[i] = vertices_[i];
        scratch_[i].position = transform.apply(vertices_[i].position);
        // Opacity 255 leaves the alpha unchanged; alpha 128 at opacity 128 becomes 64.
        scratch_[i].color.a = static_cast<uint8_t>(vertices_[i].color.a * opacity / 255);
    }
    renderer.drawTriangles(nullptr, scratch_.data(), scratch_.size(), indices_.data(), indices_.size(),
                           blend_);
}

} // namespace e2d
