// Formula: an operator node of an expression. Every leaf is wrapped in one (operator
// none) so that a unary minus can mark any term through the head-negation flag.
#pragma once

#include <memory>

#include "bulletml/AbstractNumber.h"

template <typename T> class Formula : public AbstractNumber<T> {
public:
    enum Operator { op_null = 0, op_add, op_sub, op_mul, op_div };

    explicit Formula(AbstractNumber<T>* leaf) : lhs_(leaf), op_(op_null) {}
    Formula(AbstractNumber<T>* lhs, Operator op, AbstractNumber<T>* rhs) : lhs_(lhs), rhs_(rhs), op_(op) {}

    // Setting, not toggling: a second minus on the same operand changes nothing.
    void setHeadSub() { headsub_ = true; }
    bool headSub() const { return headsub_; }
    Operator op() const { return op_; }

    T value() const override {
        T result = calcValue();
        return headsub_ ? -result : result;
    }

private:
    T calcValue() const {
        T left = lhs_->value();
        switch (op_) {
        case op_add:
            return left + rhs_->value();
        case op_sub:
            return left - rhs_->value();
        case op_mul:
            return left * rhs_->value();
        case op_div:
            return left / rhs_->value();
        case op_null:
            break;
        }
        return left;
    }

    std::unique_ptr<AbstractNumber<T>> lhs_;
    std::unique_ptr<AbstractNumber<T>> rhs_;
    Operator op_;
    bool headsub_ = false;
};
