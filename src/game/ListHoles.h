// ListHoles: the rule for lists whose removals leave a null hole at the place
// each entry knows, so that a removal costs the same however long the list:
// the list is closed up in one pass once its holes outnumber its entries
// (and a few more), which keeps the passes rare.
#pragma once

#include <cstddef>
#include <vector>

namespace kt_game_skyrift::list_holes {

// Below this many holes a list is never closed up.
constexpr std::size_t MIN_TO_CLOSE_UP = 16;

inline bool worthClosingUp(std::size_t holes, std::size_t size) {
    return holes > MIN_TO_CLOSE_UP && holes * 2 > size;
}

// Closes the gaps keeping the order; `moved(entry, from, to)` is told where
// each entry now is.
template <typename T, typename Moved> void closeUp(std::vector<T*>& entries, Moved moved) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        T* entry = entries[i];
        if (entry == nullptr) continue;
        moved(entry, i, kept);
        entries[kept++] = entry;
    }
    entries.resize(kept);
}

} // namespace kt_game_skyrift::list_holes
