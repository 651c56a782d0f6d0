// CountingAllocator: replacements of the global allocation functions that
// count the heap allocations made and the bytes held by live blocks, as the
// allocator hands them out (its rounding up included, its own bookkeeping
// not), for the benchmarks that report allocations or heap per object.
// Include it in exactly one source file of a benchmark binary: each benchmark
// is one file, so each binary carries its own copy.
#pragma once

#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<long long> allocations{0};
inline std::atomic<long long> liveBytes{0};

} // namespace bench

// GCC cannot see that these pair malloc with free themselves.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    void* p = std::malloc(size ? size : 1);
    if (p == nullptr) throw std::bad_alloc();
    bench::liveBytes.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
    return p;
}
void operator delete(void* p) noexcept {
    if (p == nullptr) return;
    bench::liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
#pragma GCC diagnostic pop
