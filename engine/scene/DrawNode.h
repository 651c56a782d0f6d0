// DrawNode: untextured shapes recorded once and drawn every frame (lines with
// a width, rectangles, polygons, dots), in node space. The node's displayed
// opacity multiplies every shape's alpha.
#pragma once

#include <vector>

#include "engine/render/BlendFunc.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace e2d {

class DrawNode : public Node {
public:
    [[nodiscard]] static DrawNode* create();

    // A line of `width` points (default 1) with flat ends.
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color, float width = 1);
    // A line with round ends of `radius`.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // Outline (centred on the edges) of the axis-aligned rectangle with corners
    // `origin` and `destination`.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color, float width = 1);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // Convex polygon, filled, with an optional border.
    void drawSolidPoly(const Vec2* points, size_t count, const Color4F& fill);
    void drawPolygon(const Vec2* points, size_t count, const Color4F& fill, float borderWidth,
                     const Color4F& borderColor);
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, const Color4F& color, float width = 1);
    void clear();
    bool isEmpty() const { return indices_.empty(); }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    DrawNode() = default;
    int addVertex(const Vec2& position, const Color4F& color);
    void addTriangle(int a, int b, int c);

    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Vertex> scratch_;
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

} // namespace e2d
