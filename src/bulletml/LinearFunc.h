// LinearFunc: a straight ramp from one value to another over a span of turns. Values
// are computed from the turn directly, so a ramp costs nothing while nobody reads it.
// The gradient is kept: a turning bullet reads its ramp on every turn.
#pragma once

template <typename X, typename Y> class LinearFunc {
public:
    LinearFunc(X firstX, X lastX, Y firstY, Y lastY)
        : firstX_(firstX), lastX_(lastX), firstY_(firstY), lastY_(lastY),
          gradient_((lastY - firstY) / (static_cast<Y>(lastX) - static_cast<Y>(firstX))) {}

    Y getValue(X x) const { return firstY_ + getGradient() * (static_cast<Y>(x) - static_cast<Y>(firstX_)); }
    bool isLast(X x) const { return x >= lastX_; }
    X getFirstX() const { return firstX_; }
    X getLastX() const { return lastX_; }
    Y getFirstY() const { return firstY_; }
    Y getLastY() const { return lastY_; }
    Y getGradient() const { return gradient_; }

private:
    X firstX_;
    X lastX_;
    Y firstY_;
    Y lastY_;
    Y gradient_;
};
