// XmlDepth: how deeply the elements of an XML text nest, measured by a flat
// scan before any DOM parser sees the text. TinyXML builds (and frees) its
// tree by recursion, so a document nested tens of thousands deep would
// overflow the stack inside the parser, before any check on the tree could run.
//
// Depends on the standard library only.
#pragma once

#include <cstddef>

namespace e2d {

class XmlDepth {
public:
    XmlDepth() = delete;

    // The deepest element nesting of `size` bytes of text; an empty-element tag
    // counts as one level. Stops counting once `limit` is passed and returns
    // limit + 1. Exact for well-formed XML; for anything else the parser that
    // comes after reports the error itself.
    static int measure(const char* text, size_t size, int limit);
};

} // namespace e2d
