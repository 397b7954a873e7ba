#include "platform/gfx/pixel_memory.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/gfx/image.h"

namespace engine {
namespace {

const std::uint32_t* Pixels(const Image& image) {
    return image.argb.data();
}

TEST(PixelMemory, DroppedLayersServeTheNextImageThatFits) {
    const std::uint32_t* first;
    {
        PixelReuse reuse;
        Image a = MakeImage(400, 300, {1, 0, 0, 1});
        first = Pixels(a);
        a = Image{};
        // Less than half the block: it stays kept, so this one cannot have it.
        Image small = MakeImage(400, 100);
        EXPECT_NE(Pixels(small), first);
        // A little smaller fits, and gets every pixel set afresh.
        Image b = MakeImage(400, 290, {0, 0, 1, 1});
        EXPECT_EQ(Pixels(b), first);
        for (std::uint32_t p : b.argb) ASSERT_EQ(p, 0xFF0000FFu);
        // A copy needs a block of its own.
        Image c = b;
        EXPECT_NE(Pixels(c), Pixels(b));
        EXPECT_EQ(c.argb, b.argb);
        {
            PixelReuse nested;  // shares the outer one's blocks
        }
        const std::uint32_t* third = Pixels(c);
        c = Image{};
        Image d = MakeImage(400, 290);
        EXPECT_EQ(Pixels(d), third);
    }
    // Images outlive the reuse that made them, and are freed as usual.
    Image e = MakeImage(400, 300, {0, 1, 0, 1});
    EXPECT_EQ(PixelAt(e, 399, 299).g, 1.0f);
}

}  // namespace
}  // namespace engine
