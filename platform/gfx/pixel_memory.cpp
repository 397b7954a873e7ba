#include "platform/gfx/pixel_memory.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

namespace engine {

namespace {

// Smaller blocks are cheap from malloc; only layers of about 256 x 256 pixels and up are kept.
constexpr std::size_t kLarge = 256 * 1024;
// A large block starts with its capacity; the pixels follow, 64-byte aligned.
constexpr std::size_t kHeader = 64;
// What a thread keeps at most: a sprite's working set of full-scale layers.
constexpr std::size_t kKeptBytes = 48u << 20;
constexpr std::size_t kKeptBlocks = 16;

struct Block {
    std::size_t capacity;
    void* base;
};

struct Kept {
    int users = 0;
    std::size_t bytes = 0;
    std::vector<Block> blocks;  // oldest first

    ~Kept() {
        for (const Block& b : blocks) std::free(b.base);
    }
};

// Only while a PixelReuse lives: a plain pointer, so that images freed at exit find none.
thread_local Kept* kept = nullptr;

}  // namespace

void* AllocatePixels(std::size_t bytes) {
    if (bytes < kLarge) {
        if (void* p = std::malloc(std::max<std::size_t>(bytes, 1))) return p;
        throw std::bad_alloc();
    }
    void* base = nullptr;
    if (kept) {
        // The smallest kept block that holds `bytes` without wasting more than half of itself.
        auto& blocks = kept->blocks;
        auto best = blocks.end();
        for (auto it = blocks.begin(); it != blocks.end(); ++it)
            if (it->capacity >= bytes && it->capacity / 2 <= bytes &&
                (best == blocks.end() || it->capacity < best->capacity))
                best = it;
        if (best != blocks.end()) {
            base = best->base;
            kept->bytes -= best->capacity;
            blocks.erase(best);
        }
    }
    if (!base) {
        base = std::aligned_alloc(kHeader, kHeader + (bytes + kHeader - 1) / kHeader * kHeader);
        if (!base) throw std::bad_alloc();
        *static_cast<std::size_t*>(base) = bytes;
    }
    return static_cast<char*>(base) + kHeader;
}

void FreePixels(void* pixels, std::size_t bytes) noexcept {
    if (!pixels) return;
    if (bytes < kLarge) {
        std::free(pixels);
        return;
    }
    void* base = static_cast<char*>(pixels) - kHeader;
    std::size_t capacity = *static_cast<std::size_t*>(base);
    if (!kept || capacity > kKeptBytes) {
        std::free(base);
        return;
    }
    // Room for it: the oldest blocks go first.
    auto& blocks = kept->blocks;
    while (!blocks.empty() &&
           (blocks.size() >= kKeptBlocks || kept->bytes + capacity > kKeptBytes)) {
        std::free(blocks.front().base);
        kept->bytes -= blocks.front().capacity;
        blocks.erase(blocks.begin());
    }
    try {
        blocks.push_back({capacity, base});
        kept->bytes += capacity;
    } catch (...) {
        std::free(base);
    }
}

PixelReuse::PixelReuse() {
    if (!kept) kept = new Kept;
    ++kept->users;
}

PixelReuse::~PixelReuse() {
    if (--kept->users == 0) {
        delete kept;
        kept = nullptr;
    }
}

}  // namespace engine
