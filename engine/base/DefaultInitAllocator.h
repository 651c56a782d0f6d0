// DefaultInitAllocator: a standard allocator whose containers leave new
// elements of trivial types uninitialised when no value is given, so that a
// buffer that is about to be written whole (a decoded picture's rows) is not
// filled with zeros first. Depends on the standard library only.
#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace e2d {

template <typename T> class DefaultInitAllocator : public std::allocator<T> {
public:
    template <typename U> struct rebind {
        using other = DefaultInitAllocator<U>;
    };

    DefaultInitAllocator() noexcept = default;
    template <typename U> DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept {}

    // An element made without a value is default-initialised: for bytes, left as they are.
    template <typename U> void construct(U* place) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Args> void construct(U* place, Args&&... args) {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};

} // namespace e2d
