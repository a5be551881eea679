#pragma once
// The pixel layout of an RGB surface and the conversion of colours into it.
#include <cstdint>

struct SurfacePixelFormat {
    // One colour channel: the index of the lowest bit of its mask (0 for an
    // empty mask) and the mask shifted down by it.
    struct Channel {
        std::uint32_t shift = 0;
        std::uint32_t maximum = 0;
    };

    std::uint32_t bitCount = 32;
    std::uint32_t bytesPerPixel = 4;
    std::uint32_t redMask = 0xFF0000;
    std::uint32_t greenMask = 0xFF00;
    std::uint32_t blueMask = 0xFF;
    Channel red{16, 0xFF};
    Channel green{8, 0xFF};
    Channel blue{0, 0xFF};

    static SurfacePixelFormat FromMasks(std::uint32_t bitCount, std::uint32_t redMask, std::uint32_t greenMask,
                                        std::uint32_t blueMask);
    // The pixel of a COLORREF (red in the low byte): each 8-bit channel scaled
    // to its channel maximum, rounded to the nearest, and shifted into place,
    // so that white stays white and grey stays grey on every format.
    std::uint32_t Pixel(std::uint32_t colour) const;
};
