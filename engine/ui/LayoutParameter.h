// LayoutParameter: how a widget wants its parent layout to place it.
//
// The base carries the margins; RelativeLayoutParameter adds an alignment to
// one of the parent's edges, corners or its centre, and LinearLayoutParameter
// a cross-axis gravity for vertical and horizontal layouts.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace e2d::ui {

struct Margin {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    constexpr Margin() = default;
    constexpr Margin(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    constexpr bool operator==(const Margin& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

class LayoutParameter : public Ref {
public:
    enum class Type { NONE, LINEAR, RELATIVE };

    [[nodiscard]] static LayoutParameter* create();

    void setMargin(const Margin& margin) { margin_ = margin; }
    const Margin& getMargin() const { return margin_; }
    Type getLayoutType() const { return layoutType_; }
    virtual LayoutParameter* clone() const;

protected:
    explicit LayoutParameter(Type type = Type::NONE) : layoutType_(type) {}

    Margin margin_;
    Type layoutType_;
};

class LinearLayoutParameter : public LayoutParameter {
public:
    // Where a child sits across a vertical (left/right/centre) or horizontal
    // (top/bottom/centre) layout.
    enum class LinearGravity { NONE, LEFT, TOP, RIGHT, BOTTOM, CENTER_VERTICAL, CENTER_HORIZONTAL };

    [[nodiscard]] static LinearLayoutParameter* create();

    void setGravity(LinearGravity gravity) { gravity_ = gravity; }
    LinearGravity getGravity() const { return gravity_; }
    LayoutParameter* clone() const override;

protected:
    LinearLayoutParameter() : LayoutParameter(Type::LINEAR) {}

    LinearGravity gravity_ = LinearGravity::NONE;
};

class RelativeLayoutParameter : public LayoutParameter {
public:
    enum class RelativeAlign {
        NONE,
        PARENT_TOP_LEFT,
        PARENT_TOP_CENTER_HORIZONTAL,
        PARENT_TOP_RIGHT,
        PARENT_LEFT_CENTER_VERTICAL,
        CENTER_IN_PARENT,
        PARENT_RIGHT_CENTER_VERTICAL,
        PARENT_LEFT_BOTTOM,
        PARENT_BOTTOM_CENTER_HORIZONTAL,
        PARENT_RIGHT_BOTTOM,
    };

    [[nodiscard]] static RelativeLayoutParameter* create();

    void setAlign(RelativeAlign align) { align_ = align; }
    RelativeAlign getAlign() const { return align_; }
    LayoutParameter* clone() const override;

    // The position (of the anchor point) that puts a child of `childSize`
    // (already scaled) against the aligned edges of a parent of `parentSize`,
    // moved inwards by the margins of those edges. A centred axis ignores its
    // margins. NONE returns `current`.
    static Vec2 alignedPosition(RelativeAlign align, const Margin& margin, const Size& parentSize,
                                const Size& childSize, const Vec2& anchor, const Vec2& current);

protected:
    RelativeLayoutParameter() : LayoutParameter(Type::RELATIVE) {}

    RelativeAlign align_ = RelativeAlign::NONE;
};

} // namespace e2d::ui
