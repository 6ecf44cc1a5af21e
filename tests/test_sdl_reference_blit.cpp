#include <gtest/gtest.h>

#include "platform/sdl/sdl_reference_blit.h"

// The benchmark yardstick must really blend per pixel, on both destination
// depths, or the comparison with the game's masked blit means nothing.
TEST(SdlReferenceBlit, BlendsEachPixelByItsAlpha) {
    for (int bits : {32, 24}) {
        plat::SdlReferenceBlit sdl(3, 1, {255, 0, 128}, {0xFF0000, 0xFF0000, 0x000000}, 4, 2, bits);
        ASSERT_TRUE(sdl.Ready()) << bits;
        ASSERT_TRUE(sdl.Blit(1, 1));
        EXPECT_EQ(sdl.DestPixel(0, 1), 0x4080C0u) << bits;
        EXPECT_EQ(sdl.DestPixel(1, 1), 0xFF0000u) << bits;
        EXPECT_EQ(sdl.DestPixel(2, 1), 0x4080C0u) << bits;
        const std::uint32_t half = sdl.DestPixel(3, 1);
        EXPECT_NEAR(static_cast<int>(half & 0xFF), 0xC0 / 2, 2) << bits;
        EXPECT_NEAR(static_cast<int>(half >> 16), 0x40 / 2, 2) << bits;
    }
}
