#pragma once
// An allocator for arrays of many megabytes that are filled in one go (the
// catalogue's millions of bodies). Growing or resizing such a vector leaves
// its new elements default-initialised, so that nothing is written twice;
// the memory is first touched where the elements are filled, possibly on
// several threads. Allocations of 32 MiB and more are aligned to 2 MiB and
// the system is asked to back them with huge pages (Linux transparent huge
// pages): a first touch then costs one page fault per 2 MiB instead of one
// per 4 KiB, which on virtual machines adds up to a second for 100 MB.

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

namespace kestrane {

template <typename T>
class TBulkAllocator {
public:
    using value_type = T;

    TBulkAllocator() = default;
    template <typename U>
    TBulkAllocator(const TBulkAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < LargeBytes) return static_cast<T*>(::operator new(bytes, std::align_val_t(alignof(T))));
        void* p = std::aligned_alloc(HugePageBytes, Rounded(bytes));
        if (p == nullptr) throw std::bad_alloc();
        ::madvise(p, Rounded(bytes), MADV_HUGEPAGE);  // advice only: without huge pages it still works
        return static_cast<T*>(p);
    }

    void deallocate(T* p, std::size_t n) noexcept {
        if (n * sizeof(T) < LargeBytes) {
            ::operator delete(p, std::align_val_t(alignof(T)));
        } else {
            std::free(p);
        }
    }

    // Elements made without a value are default-initialised: a plain record stays unwritten.
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        if constexpr (sizeof...(Args) == 0) {
            ::new (static_cast<void*>(p)) U;
        } else {
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
        }
    }

    template <typename U>
    friend bool operator==(const TBulkAllocator&, const TBulkAllocator<U>&) noexcept {
        return true;
    }

private:
    static constexpr std::size_t HugePageBytes = std::size_t{2} << 20;
    static constexpr std::size_t LargeBytes = std::size_t{32} << 20;
    static std::size_t Rounded(std::size_t bytes) {
        return (bytes + HugePageBytes - 1) / HugePageBytes * HugePageBytes;
    }
};

}  // namespace kestrane
