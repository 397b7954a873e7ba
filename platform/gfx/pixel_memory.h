#pragma once

#include <cstddef>

namespace engine {

// Memory for image pixels. Painting a sprite makes and drops layers of the same few sizes, each
// megabytes large at full scale; from the system, every new layer pays again for faulting its
// pages in. While a PixelReuse lives on a thread, large blocks freed on it are kept and handed
// to the next image that fits; they go back to the system when the last one ends.
void* AllocatePixels(std::size_t bytes);
void FreePixels(void* pixels, std::size_t bytes) noexcept;

// Keeps freed pixel blocks of this thread for reuse while it lives (nested ones share).
class PixelReuse {
public:
    PixelReuse();
    ~PixelReuse();
    PixelReuse(const PixelReuse&) = delete;
    PixelReuse& operator=(const PixelReuse&) = delete;
};

// The allocator of Image's pixels.
template <class T>
struct PixelAllocator {
    using value_type = T;
    PixelAllocator() = default;
    template <class U>
    PixelAllocator(const PixelAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(AllocatePixels(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { FreePixels(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PixelAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine
