// SmallVector: a list of trivially copyable values whose first few live
// inside the object itself.
//
// A runner's start nodes and its open repeats are one or two entries almost
// always; kept inline they are read from the runner's own cache lines when it
// wakes up, instead of from a heap block of their own each. Past the inline
// capacity every entry moves to the heap at once and stays there until the
// list is empty again, so the entries are always contiguous.
#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>
#include <vector>

template <typename T, std::size_t N> class SmallVector {
    static_assert(std::is_trivially_copyable_v<T>, "entries are copied as plain values");
    static_assert(N > 0, "an inline capacity of at least one");

public:
    SmallVector() = default;
    explicit SmallVector(const std::vector<T>& items) {
        for (const T& item : items)
            push_back(item);
    }

    void push_back(const T& item) {
        if (heap_.empty() && size_ < N) {
            inline_[size_++] = item;
            return;
        }
        if (heap_.empty()) heap_.assign(inline_, inline_ + size_);
        heap_.push_back(item);
        ++size_;
    }

    void pop_back() {
        assert(size_ > 0 && "pop_back on an empty SmallVector");
        --size_;
        if (!heap_.empty()) heap_.pop_back();
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    bool isInline() const { return heap_.empty(); }

    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }
    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    T& front() { return data()[0]; }
    T& back() { return data()[size_ - 1]; }

private:
    T* data() { return heap_.empty() ? inline_ : heap_.data(); }
    const T* data() const { return heap_.empty() ? inline_ : heap_.data(); }

    T inline_[N]{};
    std::size_t size_ = 0;
    // Every entry while the list has outgrown its inline capacity, else empty.
    std::vector<T> heap_;
};
