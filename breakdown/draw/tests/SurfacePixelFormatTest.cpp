// Colours in the pixel formats of DirectDraw surfaces.
#include "breakdown/draw/SurfacePixelFormat.h"

#include <gtest/gtest.h>

namespace {
struct PixelCase {
    const char* name;
    std::uint32_t bitCount, red, green, blue;
    std::uint32_t colour;
    std::uint32_t pixel;
};

void PrintTo(const PixelCase& c, std::ostream* os) {
    *os << c.name;
}

const SurfacePixelFormat::Channel NoChannel{0, 0};

// Each channel is scaled to its mask: grey stays grey and white stays white
// on 16-bit formats (masking alone would keep 0x80's low bits, that is 0).
const PixelCase pixelCases[] = {
    {"WhiteXrgb", 32, 0xFF0000, 0xFF00, 0xFF, 0xFFFFFF, 0xFFFFFF},
    {"RedXrgb", 32, 0xFF0000, 0xFF00, 0xFF, 0x0000FF, 0xFF0000},
    {"GreenXrgb", 32, 0xFF0000, 0xFF00, 0xFF, 0x009600, 0x009600},
    {"GreyXbgr", 32, 0xFF, 0xFF00, 0xFF0000, 0x808080, 0x808080},
    {"BlueXbgr", 32, 0xFF, 0xFF00, 0xFF0000, 0xFF0000, 0xFF0000},
    {"WhiteRgb565", 16, 0xF800, 0x7E0, 0x1F, 0xFFFFFF, 0xFFFF},
    {"GreyRgb565", 16, 0xF800, 0x7E0, 0x1F, 0x808080, 0x8410},
    {"BlackRgb565", 16, 0xF800, 0x7E0, 0x1F, 0, 0},
    {"RedRgb565", 16, 0xF800, 0x7E0, 0x1F, 0x0000FF, 0xF800},
    {"GreenRgb565", 16, 0xF800, 0x7E0, 0x1F, 0x009600, 0x04A0},
    {"WhiteRgb555", 16, 0x7C00, 0x3E0, 0x1F, 0xFFFFFF, 0x7FFF},
    {"GreyRgb555", 16, 0x7C00, 0x3E0, 0x1F, 0x808080, 0x4210},
    {"DarkGreyRgb555", 16, 0x7C00, 0x3E0, 0x1F, 0x070707, 0x0421},
    {"NoMasks", 8, 0, 0, 0, 0xFFFFFF, 0},
};

class PixelOfColour : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PixelOfColour, ScalesEachChannelToItsMask) {
    const PixelCase& c = GetParam();
    SurfacePixelFormat format = SurfacePixelFormat::FromMasks(c.bitCount, c.red, c.green, c.blue);
    EXPECT_EQ(c.pixel, format.Pixel(c.colour));
}

INSTANTIATE_TEST_SUITE_P(Formats, PixelOfColour, ::testing::ValuesIn(pixelCases),
                         [](const ::testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });

TEST(SurfacePixelFormat, ChannelsAreTheMasksShiftedDown) {
    SurfacePixelFormat format = SurfacePixelFormat::FromMasks(16, 0xF800, 0x7E0, 0x1F);
    EXPECT_EQ(2u, format.bytesPerPixel);
    EXPECT_EQ(11u, format.red.shift);
    EXPECT_EQ(31u, format.red.maximum);
    EXPECT_EQ(5u, format.green.shift);
    EXPECT_EQ(63u, format.green.maximum);
    EXPECT_EQ(0u, format.blue.shift);
    EXPECT_EQ(31u, format.blue.maximum);
    SurfacePixelFormat none = SurfacePixelFormat::FromMasks(24, 0, 0, 0);
    EXPECT_EQ(3u, none.bytesPerPixel);
    EXPECT_EQ(0u, none.red.shift);
    EXPECT_EQ(0u, none.red.maximum);
}
} // namespace
