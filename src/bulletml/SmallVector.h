// SmallVector: a list of trivially copyable values whose first few live
// inside the object itself.
//
// A runner's start nodes and its open repeats are one or two entries almost
// always; kept inline they are read from the runner's own cache lines when it
// wakes up, instead of from a heap block of their own each. Past the inline
// capacity every entry moves to the heap at once and stays there until the
// list is empty again, so the entries are always contiguous. The inline slots
// and the heap pointer share their bytes, and the counts are 32 bits, so that
// a list of one pointer takes two words: thousands of runners hold a few each.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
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
    SmallVector(const SmallVector&) = delete;
    SmallVector& operator=(const SmallVector&) = delete;
    ~SmallVector() { releaseHeap(); }

    void push_back(const T& item) {
        if (size_ == capacity_) grow();
        data()[size_++] = item;
    }

    void pop_back() {
        assert(size_ > 0 && "pop_back on an empty SmallVector");
        --size_;
        if (size_ == 0) releaseHeap();
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    bool isInline() const { return capacity_ == N; }

    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }
    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    T& front() { return data()[0]; }
    T& back() { return data()[size_ - 1]; }

private:
    T* data() { return isInline() ? inline_ : heap_; }
    const T* data() const { return isInline() ? inline_ : heap_; }

    // Doubles the room; the first move to the heap copies the inline entries
    // out before the pointer takes their place.
    void grow() {
        const std::uint32_t capacity = capacity_ * 2;
        T* block = static_cast<T*>(::operator new(sizeof(T) * capacity));
        std::memcpy(static_cast<void*>(block), data(), sizeof(T) * size_);
        releaseHeap();
        heap_ = block;
        capacity_ = capacity;
    }

    void releaseHeap() {
        if (isInline()) return;
        ::operator delete(heap_);
        capacity_ = N;
    }

    union {
        T inline_[N]{};
        // Every entry while the list has outgrown its inline capacity.
        T* heap_;
    };
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = N;
};
