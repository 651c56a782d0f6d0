// Random: the $rand leaf. It asks the runner being evaluated, so a game runner can
// substitute its own source; with no runner in the context the runner default is used.
#pragma once

#include "bulletml/AbstractNumber.h"

template <typename T> class Random : public AbstractNumber<T> {
public:
    T value() const override;
};

template <> double Random<double>::value() const;
