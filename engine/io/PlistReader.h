// XML property lists read into Value, on TinyXML. A document is accepted only
// when its whole structure makes sense (keys paired with values, known element
// names, numbers that parse); otherwise the reader says why and where.
#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Value.h"

namespace e2d {

class PlistReader {
public:
    // Parses `size` bytes (no terminator needed) into `out`, which receives the
    // top-level dict or array. False with a reason in `error` when malformed.
    [[nodiscard]] static bool parse(const char* bytes, size_t size, Value& out, std::string& error);
};

} // namespace e2d
