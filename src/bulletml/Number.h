// Number: a constant leaf of an expression.
#pragma once

#include "bulletml/AbstractNumber.h"

template <typename T> class Number : public AbstractNumber<T> {
public:
    explicit Number(T constant) : constant_(constant) {}
    T value() const override { return constant_; }

private:
    T constant_;
};
