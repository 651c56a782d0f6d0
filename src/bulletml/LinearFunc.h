// LinearFunc: a straight ramp from one value to another over a span of turns. Values
// are computed from the turn directly, so a ramp costs nothing while nobody reads it.
// The gradient is worked out on reading rather than kept: thousands of bullets hold
// a ramp at once, and the same division of the same values gives the same result.
#pragma once

template <typename X, typename Y> class LinearFunc {
public:
    LinearFunc(X firstX, X lastX, Y firstY, Y lastY)
        : firstX_(firstX), lastX_(lastX), firstY_(firstY), lastY_(lastY) {}

    Y getValue(X x) const { return firstY_ + getGradient() * (static_cast<Y>(x) - static_cast<Y>(firstX_)); }
    bool isLast(X x) const { return x >= lastX_; }
    X getFirstX() const { return firstX_; }
    X getLastX() const { return lastX_; }
    Y getFirstY() const { return firstY_; }
    Y getLastY() const { return lastY_; }
    Y getGradient() const { return (lastY_ - firstY_) / (static_cast<Y>(lastX_) - static_cast<Y>(firstX_)); }

private:
    X firstX_;
    X lastX_;
    Y firstY_;
    Y lastY_;
};
