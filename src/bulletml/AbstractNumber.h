// AbstractNumber: interface of the nodes of a parsed number expression. Trees are built
// once per document and evaluated many times per frame, so value() must stay a plain
// walk with no allocation.
#pragma once

template <typename T> class AbstractNumber {
public:
    virtual T value() const = 0;
    virtual ~AbstractNumber() = default;
};
