// SearchPathMemo: what was found for each file name, kept for as long as the
// resource root and the search paths stay as they were.
//
// Content does not change under a running game, but looking a name up walks
// the search paths and asks the file system at each; a piece that looks the
// same names up in the middle of play (an effect built where a shot lands, a
// sound played) keeps the answers here instead. Changing the search paths
// may make a name mean another file, so it empties the memo.
// Depends on: FileUtils. Main thread only, like its users.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/io/FileUtils.h"

namespace e2d {

template <typename T> class SearchPathMemo {
public:
    // What was kept for `name`, or nullptr.
    const T* find(const std::string& name) {
        dropIfStale();
        auto known = kept_.find(name);
        return known == kept_.end() ? nullptr : &known->second;
    }

    const T& keep(const std::string& name, T value) {
        dropIfStale();
        return kept_.insert_or_assign(name, std::move(value)).first->second;
    }

    void clear() { kept_.clear(); }

private:
    void dropIfStale() {
        const uint64_t now = FileUtils::getInstance().searchGeneration();
        if (now == generation_) return;
        kept_.clear();
        generation_ = now;
    }

    std::unordered_map<std::string, T> kept_;
    uint64_t generation_ = std::numeric_limits<uint64_t>::max();
};

} // namespace e2d
