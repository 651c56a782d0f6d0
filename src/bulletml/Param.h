// Param: the $n leaf, element n of the parameters passed by the current reference.
// Slot 0 of a parameter list is a placeholder, so $1 is the first passed value.
#pragma once

#include "bulletml/AbstractNumber.h"
#include "bulletml/ExpressionContext.h"

template <typename T> class Param : public AbstractNumber<T> {
public:
    explicit Param(int index) : index_(index) {}
    int index() const { return index_; }

    // A missing list or an index past its end reads as 1 so that a pattern written
    // for parameters still produces sane numbers when run without them.
    T value() const override {
        const auto* parameters = ExpressionContext::parameters;
        if (parameters == nullptr || index_ < 0 || static_cast<std::size_t>(index_) >= parameters->size())
            return static_cast<T>(1.0);
        return static_cast<T>((*parameters)[index_]);
    }

private:
    int index_;
};
