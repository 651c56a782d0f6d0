// Rank: the $rank leaf, the difficulty of the runner being evaluated.
#pragma once

#include "bulletml/AbstractNumber.h"
#include "bulletml/ExpressionContext.h"

template <typename T> class Rank : public AbstractNumber<T> {
public:
    T value() const override { return static_cast<T>(ExpressionContext::rank); }
};
