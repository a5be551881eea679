#pragma once
// What a DirectDraw surface holds, read back through Lock as COLORREF values
// (each channel widened back to 8 bits), and drawn as text for messages.
#include "breakdown/draw/DirectDrawObjects.h"

#include <cstdint>
#include <string>
#include <vector>

class SurfacePixels {
public:
    // The whole surface; empty when it cannot be locked.
    SurfacePixels(IDirectDrawSurface7* surface, const SurfacePixelFormat& format);

    bool Read() const { return read; }
    std::int32_t Width() const { return width; }
    std::int32_t Height() const { return height; }
    // 0xFFFFFFFF outside the surface.
    std::uint32_t At(std::int32_t x, std::int32_t y) const;
    bool IsWhite(std::int32_t x, std::int32_t y) const { return At(x, y) == 0xFFFFFF; }
    // The pixels of the rectangle that are not white.
    int CountNotWhite(const BreakdownRect& rect) const;
    // One character a pixel of the rectangle: '.' white, '#' black, 'r' red,
    // 'g' grey, 'G' green, '+' any other colour.
    std::string Picture(const BreakdownRect& rect) const;

private:
    bool read = false;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels;
};
